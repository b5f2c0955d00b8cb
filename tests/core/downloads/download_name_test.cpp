// File names for downloads, made from what a page suggests.
#include "core/downloads/download_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

TEST(DownloadName, APagesNameBecomesOneSafeNameInTheFolder) {
  struct Case {
    std::string suggested;
    std::string name;
  };
  const Case cases[] = {
      {"report.csv", "report.csv"},
      {"Quartalsbericht \xC3\xBC"
       "ber 2026.pdf",
       "Quartalsbericht \xC3\xBC"
       "ber 2026.pdf"},
      // Only the last part of a path counts, whichever separator it uses.
      {"../../.bashrc", "bashrc"},
      {"..\\..\\Windows\\evil.exe", "evil.exe"},
      {"/etc/passwd", "passwd"},
      {"a/b\\c/", "download"},
      // No hidden file, nothing that is "." or "..", nothing with dots or spaces at the ends.
      {".profile", "profile"},
      {"...", "download"},
      {"..", "download"},
      {" spaced .txt. ", "spaced .txt"},
      {"", "download"},
      // Controls, direction marks, ill-formed UTF-8 and Windows' forbidden characters.
      {"line\nbreak\ttab\x7F.txt", "line_break_tab_.txt"},
      {"report\xE2\x80\xAE"
       "fdp.exe",
       "report_fdp.exe"},
      {"bad\xFF\xFE"
       "bytes.bin",
       "bad__bytes.bin"},
      {"a<b>c:d\"e|f?g*h.txt", "a_b_c_d_e_f_g_h.txt"},
      {std::string("nul\0byte.txt", 12), "nul_byte.txt"},
      // Names Windows keeps for devices, in any case and with any extension.
      {"CON", "_CON"},
      {"nul.txt", "_nul.txt"},
      {"Com1.log", "_Com1.log"},
      {"lpt9", "_lpt9"},
      {"COM0.txt", "COM0.txt"},
      {"CONSOLE.txt", "CONSOLE.txt"},
      {"aux .txt", "_aux .txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(safe_file_name(c.suggested), c.name) << c.suggested;
}

TEST(DownloadName, LongNamesAreShortenedInTheStemAndKeepTheirExtension) {
  const std::string long_stem(300, 'a');
  const std::string kept = safe_file_name(long_stem + ".csv");
  EXPECT_EQ(kept, std::string(236, 'a') + ".csv");

  // A cut never splits a character: "ä" is two bytes.
  std::string umlauts;
  for (int i = 0; i < 150; ++i)
    umlauts += "\xC3\xA4";
  const std::string cut = safe_file_name(umlauts + ".txt");
  EXPECT_EQ(cut, umlauts.substr(0, 236) + ".txt");

  // An "extension" longer than any real one is part of the name.
  const std::string no_extension = safe_file_name("x." + std::string(300, 'b'));
  EXPECT_EQ(no_extension.size(), max_download_name_bytes);
  EXPECT_EQ(no_extension, "x." + std::string(238, 'b'));
}

TEST(DownloadName, NumberedAlternativesGoBeforeTheExtension) {
  struct Case {
    std::string name;
    int number;
    std::string alternative;
  };
  const Case cases[] = {
      {"report.csv", 1, "report (1).csv"},
      {"report.csv", 12, "report (12).csv"},
      {"notes", 2, "notes (2)"},
      {"archive.tar.gz", 1, "archive.tar (1).gz"},
      {std::string(236, 'a') + ".csv", 3, std::string(232, 'a') + " (3).csv"},
  };
  for (const Case& c : cases) {
    const std::string alternative = numbered_file_name(c.name, c.number);
    EXPECT_EQ(alternative, c.alternative) << c.name;
    EXPECT_LE(alternative.size(), max_download_name_bytes);
  }
}

}  // namespace
}  // namespace shell
