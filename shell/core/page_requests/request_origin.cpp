#include "core/page_requests/request_origin.hpp"

#include "text/ascii.hpp"

namespace shell {

bool is_on_origin(std::string_view local_origin, std::string_view url) {
  if (local_origin.empty() || url.size() < local_origin.size() ||
      !text::ascii_iequal(url.substr(0, local_origin.size()), local_origin)) {
    return false;
  }
  std::string_view rest = url.substr(local_origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

RequestOrigin classify_request_origin(std::string_view local_origin, std::string_view web_view_url,
                                      const FrameReport& report) {
  if (report.top_frame) {
    if (is_on_origin(local_origin, web_view_url) &&
        is_on_origin(local_origin, report.document_url)) {
      return RequestOrigin::local();
    }
    return RequestOrigin::remote(std::string{web_view_url});
  }
  if (is_on_origin(local_origin, report.frame_origin)) {
    return RequestOrigin::local();
  }
  return RequestOrigin::remote(report.frame_origin);
}

}  // namespace shell
