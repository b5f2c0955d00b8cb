#include "core/downloads/save_proposal.hpp"

#include "core/downloads/download_name.hpp"

namespace shell {
namespace {

constexpr int kAlternatives = 1000;

}  // namespace

SaveProposal propose_save(const DownloadOffer& offer) {
  SaveProposal proposal;
  for (const std::string& folder : offer.folders) {
    if (!folder.empty() && offer.is_folder && offer.is_folder(folder)) {
      proposal.folder = folder;
      break;
    }
  }
  proposal.name = safe_file_name(offer.suggested_name);
  if (proposal.folder.empty() || !offer.taken || !offer.taken(proposal.folder, proposal.name))
    return proposal;
  for (int number = 1; number < kAlternatives; ++number) {
    std::string alternative = numbered_file_name(proposal.name, number);
    if (!offer.taken(proposal.folder, alternative)) {
      proposal.name = std::move(alternative);
      return proposal;
    }
  }
  return proposal;
}

}  // namespace shell
