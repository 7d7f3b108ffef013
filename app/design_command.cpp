#include "app/design_command.h"

#include <ostream>
#include <string_view>

#include "app/design_png.h"
#include "app/spice_file.h"
#include "design/component_computation.h"
#include "tables/record_file.h"
#include "design/standard_values.h"
#include "report/report_json.h"
#include "report/report_text.h"

namespace zelt {

const char kDesignUsage[] =
    "usage: zelt design --supply VOLTS --input VOLTS --gain GAIN [--single]\n"
    "                   [--tolerance 1|5|10] [--allow-clip] [--json] [--png FILE]\n"
    "                   [--spice FILE]\n";

namespace {

std::string trimmed(std::string_view text) {
  const auto from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return "";
  return std::string(text.substr(from, text.find_last_not_of(' ') - from + 1));
}

}  // namespace

std::string parseDesignOptions(const std::vector<std::string>& args, DesignOptions& o) {
  struct Valued {
    std::string_view name;
    std::optional<std::string> value;
  };
  Valued supply{"--supply", {}}, input{"--input", {}}, gain{"--gain", {}},
      tolerance{"--tolerance", {}}, png{"--png", {}}, spice{"--spice", {}};
  Valued* const valued[] = {&supply, &input, &gain, &tolerance, &png, &spice};
  struct Flag {
    std::string_view name;
    bool* set;
  };
  const Flag flags[] = {{"--single", &o.single},
                        {"--allow-clip", &o.answers.continueIfClipping},
                        {"--json", &o.json},
                        {"--help", &o.help}};

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    bool known = false;
    for (Valued* v : valued) {
      if (name != v->name) continue;
      known = true;
      if (v->value) return std::string(name) + " is given twice";
      if (eq != std::string_view::npos) {
        v->value = std::string(arg.substr(eq + 1));
      } else if (i + 1 < args.size()) {
        v->value = args[++i];  // taken as it is, so that "-3" is a value
      } else {
        return std::string(name) + " needs a value";
      }
    }
    for (const Flag& f : flags) {
      if (arg != f.name) continue;
      known = true;
      if (*f.set) return std::string(arg) + " is given twice";
      *f.set = true;
    }
    if (!known) return "unknown option '" + std::string(arg) + "'";
  }
  if (o.help) return "";
  for (const Valued* v : {&supply, &input, &gain})
    if (!v->value) return std::string(v->name) + " is missing";
  o.answers.supply = *supply.value;
  o.answers.input = *input.value;
  o.answers.gain = *gain.value;
  o.answers.tolerance = tolerance.value.value_or("");
  if (png.value) {
    if (png.value->empty()) return "--png needs a file name";
    o.png = *png.value;
  }
  if (spice.value) {
    if (spice.value->empty()) return "--spice needs a file name";
    o.spice = *spice.value;
  }
  return "";
}

int runDesignCommand(const std::vector<std::string>& args, const std::filesystem::path& tableDir,
                     std::ostream& out, std::ostream& err) {
  DesignOptions options;
  if (const std::string error = parseDesignOptions(args, options); !error.empty()) {
    err << "zelt design: " << error << "\n" << kDesignUsage;
    return 2;
  }
  if (options.help) {
    out << kDesignUsage;
    return 0;
  }

  DesignState state;
  state.selection = options.single ? 2 : 1;
  if (const auto refusal = enterGivenAnswers(state, options.answers)) {
    err << trimmed(refusal->message) << "\n";
    if (refusal->message == clipWarning()) err << "(--allow-clip designs it all the same)\n";
    return 2;
  }

  computeIdealValues(state);
  const auto table = tableDir / standardValueTableName(state.tolerance);
  auto file = RecordFile::open(table);
  const bool rounded = file && setNearestStandardValues(*file, state);
  const auto report = rounded ? makeDesignReport(state, *file) : std::nullopt;
  if (!report) {
    err << "zelt design: standard value table " << table.string() << " is missing or damaged\n";
    return 1;
  }

  if (options.png) {
    if (const auto error = writeDesignPng(state, *options.png)) {
      err << "zelt design: " << options.png->string() << ": " << *error << "\n";
      return 1;
    }
  }
  if (options.spice) {
    if (const auto error = writeSpiceFile(*report, *options.spice, out)) {
      err << "zelt design: " << *options.spice << ": " << *error << "\n";
      return 1;
    }
    if (*options.spice == "-") return 0;  // the netlist is the whole output
  }
  if (options.json) {
    auto json = reportJson(*report);
    if (options.spice) json["spice"] = *options.spice;
    out << json.dump(2) << "\n";
  } else {
    out << reportText(*report) << (options.spice ? spiceFileLine(*options.spice) : "");
  }
  return 0;
}

}  // namespace zelt
