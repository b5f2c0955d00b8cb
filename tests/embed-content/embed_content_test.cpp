// The tool that turns the local content directory into a table: reading the tree, compressing
// so that the core's decoder gives the bytes back, the generated source, and how the program
// fails on directories it cannot use.
#include "brotli_compress.hpp"
#include "content_files.hpp"
#include "table_source.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "core/local_origin/local_content.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class EmbedContentTool : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "embed-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const fs::path& relative, std::string_view bytes) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  struct Run {
    int exit_code;
    std::string output;  // standard error and standard output together
  };

  static Run run_tool(const std::vector<std::string>& args) {
    std::string command = EMBED_CONTENT_PROGRAM;
    for (const std::string& arg : args) {
      command += " '" + arg + "'";
    }
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
      return {-1, "popen failed"};
    }
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      output += buffer;
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }

  fs::path root_;
};

std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(gen() & 0xFF);
  }
  return bytes;
}

TEST(BrotliRoundTrip, CoreDecoderGivesTheBytesBack) {
  const std::vector<std::string> inputs = {
      "",
      "x",
      std::string(100000, 'a'),  // expands far beyond its stream
      random_bytes(300000, 7),   // barely compressible, several output rounds
      "<!doctype html>\r\n<p>ben\xC3\xB6tigt</p>\r\n",
  };
  for (const std::string& input : inputs) {
    auto stream = embed_content::brotli_compress(input);
    ASSERT_TRUE(stream.has_value());
    // A wrong or missing size hint must not change the result, only the allocations.
    for (const std::size_t hint : {std::size_t{0}, input.size(), input.size() / 3 + 1}) {
      EXPECT_EQ(shell::expand_brotli(*stream, hint), input) << input.size() << " " << hint;
    }
  }
}

TEST_F(EmbedContentTool, ReadsEveryFileBelowTheDirectoryKeyedByRootedPath) {
  write("index.html", "<p>i</p>");
  write("b/c/deep.txt", "deep");
  write("a.css", "a{}");
  write("b/empty", "");
  write("space name.js", "1");
  auto files = embed_content::read_content_files(root_);
  ASSERT_TRUE(files.has_value()) << files.error();
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& file : *files) {
    got.emplace_back(file.key, file.bytes);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"/a.css", "a{}"},           {"/b/c/deep.txt", "deep"}, {"/b/empty", ""},
      {"/index.html", "<p>i</p>"}, {"/space name.js", "1"},
  };
  EXPECT_EQ(got, expected);
}

TEST_F(EmbedContentTool, UnusableDirectoriesAreErrorsNamingThePath) {
  write("file.txt", "x");
  fs::create_directories(root_ / "with-fifo");
  ASSERT_EQ(mkfifo((root_ / "with-fifo" / "pipe").c_str(), 0600), 0);
  fs::create_directories(root_ / "with-dangling");
  fs::create_symlink(root_ / "nowhere", root_ / "with-dangling" / "link.html");
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {root_ / "missing", "missing"},
      {root_ / "file.txt", "file.txt"},
      {root_ / "with-fifo", "pipe: not a regular file"},
      {root_ / "with-dangling", "link.html"},
  };
  for (const auto& [dir, text] : cases) {
    auto files = embed_content::read_content_files(dir);
    ASSERT_FALSE(files.has_value()) << dir;
    EXPECT_NE(files.error().find(text), std::string::npos) << files.error();
  }
}

TEST(TableSource, FunctionNames) {
  for (const std::string_view good : {"f", "qiro::desktop_ui_content", "a::b::_c9"}) {
    EXPECT_TRUE(embed_content::is_qualified_name(good)) << good;
  }
  for (const std::string_view bad : {"", "::f", "f::", "a:b", "9f", "a::9", "a b", "a-b", "a;b"}) {
    EXPECT_FALSE(embed_content::is_qualified_name(bad)) << bad;
  }
}

TEST(TableSource, KeysAreEscapedIntoLiterals) {
  const std::string source =
      embed_content::render_table_source("ns::table", {{"/a\"b\\c?\xC3\xBC\n", {0x01, 0xAB}, 2}});
  EXPECT_NE(source.find("\"/a\\042b\\134c\\077\\303\\274\\012\""), std::string::npos) << source;
  EXPECT_NE(source.find("0x01, 0xab,"), std::string::npos) << source;
  EXPECT_NE(source.find("namespace ns {"), std::string::npos);
  EXPECT_NE(source.find("const shell::LocalContentTable& table()"), std::string::npos);
}

TEST_F(EmbedContentTool, ProgramWritesSourceAndHeader) {
  write("content/index.html", "<!doctype html>");
  write("content/sub/x.json", "{}");
  const Run run = run_tool({"--function", "t::table", "--output", (root_ / "t.cpp").string(),
                            "--header", (root_ / "t.hpp").string(), (root_ / "content").string()});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string source = read(root_ / "t.cpp");
  EXPECT_NE(source.find("{\"/index.html\", "), std::string::npos);
  EXPECT_NE(source.find("{\"/sub/x.json\", "), std::string::npos);
  EXPECT_LT(source.find("/index.html"), source.find("/sub/x.json"));
  EXPECT_NE(read(root_ / "t.hpp").find("const shell::LocalContentTable& table();"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "t.cpp.tmp"));
}

TEST_F(EmbedContentTool, ProgramFailuresLeaveThePreviousOutput) {
  write("content/index.html", "<p>");
  write("file.txt", "x");
  write("out.cpp", "previous table");
  const std::string out = (root_ / "out.cpp").string();
  const std::string content = (root_ / "content").string();
  struct Case {
    std::vector<std::string> args;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{"--function", "f", "--output", out, (root_ / "missing").string()}, "missing"},
      {{"--function", "f", "--output", out, (root_ / "file.txt").string()}, "file.txt"},
      {{"--function", "not a name", "--output", out, content}, "not a C++ function name"},
      {{"--output", out, content}, "usage"},
      {{"--function", "f", content}, "usage"},
      {{"--function", "f", "--output", out, content, content}, "usage"},
      {{"--function", "f", "--output", out, "--bogus", content}, "usage"},
      {{"--function", "f", "--output", out}, "usage"},
  };
  for (const Case& c : cases) {
    const Run run = run_tool(c.args);
    EXPECT_EQ(run.exit_code, 1) << c.text;
    EXPECT_NE(run.output.find("embed_content: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.text), std::string::npos) << run.output;
    EXPECT_EQ(read(root_ / "out.cpp"), "previous table");
  }
  // An output folder that does not exist cannot be written.
  const Run run = run_tool(
      {"--function", "f", "--output", (root_ / "no" / "such" / "dir.cpp").string(), content});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("cannot create"), std::string::npos) << run.output;
}

}  // namespace
