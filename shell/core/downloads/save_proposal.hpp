// Where the save dialog starts for a download, and with which name.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/downloads/download_notice.hpp"

namespace shell {

struct DownloadOffer {
  // The name the engine suggests (from the page), or a name chosen before.
  std::string_view suggested_name;
  // The folders to start in, most wanted first (the user's download folder, then the home
  // folder); empty entries stand for folders the system does not know.
  std::vector<std::string> folders;
  // Whether a folder exists (and is one); whether a name is taken in a folder.
  std::function<bool(const std::string& folder)> is_folder;
  std::function<bool(const std::string& folder, const std::string& name)> taken;
  // The user's language tags, most preferred first, for the dialog's words.
  std::span<const std::string> languages = {};
};

struct SaveProposal {
  std::string folder;  // empty: none of the folders exists, the dialog starts where it likes
  std::string name;
  SaveDialogTexts dialog = {};  // in the user's language (set by the download-offer hook)
};

// The first folder that exists, and the suggested name made safe (see safe_file_name); when a
// file of that name is there already, the first free numbered alternative ("report (1).csv"),
// so that accepting the dialog as it opens never replaces anything. If a thousand alternatives
// are taken, the safe name itself: the dialog asks before replacing.
SaveProposal propose_save(const DownloadOffer& offer);

}  // namespace shell
