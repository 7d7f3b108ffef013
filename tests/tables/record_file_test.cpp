#include "tables/record_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <system_error>

#include "tests/table_fixtures.h"

namespace zelt {
namespace {

using testing::TempDir;
using testing::writeBytes;
using testing::writeTable;

// 1.0 and -22.5 as little-endian doubles, written out by hand.
const std::string kTwoRecords(
    "\x00\x00\x00\x00\x00\x00\xF0\x3F"
    "\x00\x00\x00\x00\x00\x80\x36\xC0",
    16);

// The table file T.DAT in the folder, holding the bytes.
std::filesystem::path tableOf(const TempDir& dir, const std::string& bytes) {
  writeBytes(dir / "T.DAT", bytes);
  return dir / "T.DAT";
}

TEST(RecordFile, ReadsRecordsByNumberFromOne) {
  TempDir dir;
  const auto table = tableOf(dir, kTwoRecords);
  RecordFileLog log;
  auto file = RecordFile::open(table, &log);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->recordCount(), 2u);
  EXPECT_TRUE(file->holdsWholeRecords());
  EXPECT_EQ(file->read(2), -22.5);
  EXPECT_EQ(file->read(1), 1.0);
  EXPECT_EQ(file->read(0), std::nullopt);  // records count from 1
  EXPECT_EQ(file->read(3), std::nullopt);  // past the end: no phantom zero record
  EXPECT_EQ(log.reads, (std::vector<std::uint64_t>{2, 1, 0, 3}));
  EXPECT_EQ(log.opens, std::vector<std::filesystem::path>{table});
}

TEST(RecordFile, EveryReadGivesItsOwnRecordInAnyOrder) {
  // Onwards, the same again, back, and jumps, across a move and a refused read.
  TempDir dir;
  writeTable(dir / "T.DAT", {1, 2, 3, 4, 5});
  auto opened = RecordFile::open(dir / "T.DAT");
  ASSERT_TRUE(opened);
  RecordFile file = std::move(*opened);
  for (std::uint64_t n : {1, 2, 3, 3, 2, 5, 1, 4, 6, 5, 0, 1, 2})
    EXPECT_EQ(file.read(n), n >= 1 && n <= 5 ? std::optional<double>(static_cast<double>(n)) : std::nullopt)
        << "record " << n;
}

TEST(RecordFile, PartialLastRecordIsNotARecord) {
  TempDir dir;
  auto file = RecordFile::open(tableOf(dir, kTwoRecords.substr(0, 12)));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->byteLength(), 12u);
  EXPECT_EQ(file->recordCount(), 1u);
  EXPECT_FALSE(file->holdsWholeRecords());
  EXPECT_EQ(file->read(1), 1.0);
  EXPECT_EQ(file->read(2), std::nullopt);
}

TEST(RecordFile, OpenRefusesWhatIsNotAPlainFileAndCreatesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "SUB.DAT");
  RecordFileLog log;
  // Each refusal says why: the system's reason, with its code, or what the
  // path is instead of a table.
  const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
  struct Case {
    const char* path;
    std::string reason;
    std::error_code code;
  } cases[] = {
      {"MISSING.DAT", missing.message(), missing},
      {"SUB.DAT", "not a regular file", {}},
      {"NO/DIR.DAT", missing.message(), missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = RecordFile::open(dir / c.path, &log);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().text, c.reason);
    EXPECT_EQ(file.error().code, c.code);
  }
  EXPECT_EQ(log.opens.size(), 3u);
  EXPECT_EQ(log.closes, 0);
  EXPECT_EQ(dir.contents(), (std::set<std::pair<std::string, std::uintmax_t>>{{"SUB.DAT", 0}}));
}

TEST(RecordFile, ClosesOnceWhenItGoesOutOfScopeEvenAfterAMove) {
  TempDir dir;
  const auto table = tableOf(dir, kTwoRecords);
  RecordFileLog log;
  {
    auto file = RecordFile::open(table, &log);
    ASSERT_TRUE(file);
    RecordFile moved = std::move(*file);
    EXPECT_EQ(moved.read(1), 1.0);
    EXPECT_EQ(file->read(1), std::nullopt);  // the moved-from file holds nothing
    EXPECT_EQ(log.closes, 0);
  }
  EXPECT_EQ(log.closes, 1);
}

}  // namespace
}  // namespace zelt
