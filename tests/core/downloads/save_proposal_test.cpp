// Where the save dialog starts, and with which name, against a small fake folder tree.
#include "core/downloads/save_proposal.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace shell {
namespace {

struct Folders {
  std::set<std::string> folders;
  std::set<std::pair<std::string, std::string>> files;

  DownloadOffer offer(std::string_view suggested, std::vector<std::string> candidates) const {
    return DownloadOffer{suggested, std::move(candidates),
                         [this](const std::string& folder) { return folders.contains(folder); },
                         [this](const std::string& folder, const std::string& name) {
                           return files.contains({folder, name});
                         }};
  }
};

TEST(SaveProposal, StartsInTheFirstFolderThatExistsWithAFreeSafeName) {
  const Folders tree{{"/home/u/Downloads", "/home/u"},
                     {{"/home/u/Downloads", "report.csv"},
                      {"/home/u/Downloads", "report (1).csv"},
                      {"/home/u", "notes.txt"}}};
  struct Case {
    const char* name;
    std::string suggested;
    std::vector<std::string> folders;
    SaveProposal proposal;
  };
  const Case cases[] = {
      {"a new name, as suggested",
       "summary.pdf",
       {"/home/u/Downloads", "/home/u"},
       {"/home/u/Downloads", "summary.pdf"}},
      {"a name that is there twice: the next free one",
       "report.csv",
       {"/home/u/Downloads", "/home/u"},
       {"/home/u/Downloads", "report (2).csv"}},
      {"the page's path does not count",
       "../report.csv",
       {"/home/u/Downloads"},
       {"/home/u/Downloads", "report (2).csv"}},
      {"no download folder known: the home folder",
       "notes.txt",
       {"", "/home/u"},
       {"/home/u", "notes (1).txt"}},
      {"a download folder that does not exist: the home folder",
       "notes.txt",
       {"/home/u/Gone", "/home/u"},
       {"/home/u", "notes (1).txt"}},
      {"no folder at all: the dialog's own, with the safe name",
       ".hidden",
       {"", "/nowhere"},
       {"", "hidden"}},
  };
  for (const Case& c : cases) {
    const SaveProposal proposal = propose_save(tree.offer(c.suggested, c.folders));
    EXPECT_EQ(proposal.folder, c.proposal.folder) << c.name;
    EXPECT_EQ(proposal.name, c.proposal.name) << c.name;
  }
}

TEST(SaveProposal, WhenEveryAlternativeIsTakenTheDialogIsLeftToAsk) {
  Folders tree{{"/d"}, {{"/d", "x.bin"}}};
  for (int i = 1; i < 1000; ++i)
    tree.files.insert({"/d", "x (" + std::to_string(i) + ").bin"});
  EXPECT_EQ(propose_save(tree.offer("x.bin", {"/d"})).name, "x.bin");
}

}  // namespace
}  // namespace shell
