// Downloads on WebKitGTK. Every download of the network session asks where to save in the
// platform's save dialog, opened with the folder and name of the requesting view's
// download-offer hook; cancelling cancels the download. The engine writes into a partial file
// of ours beside the chosen name, which becomes the chosen file only once it is complete: an
// existing file is replaced only when the user chose to replace it in the dialog, which asks
// first, and any other existing file is never touched (a name taken while the download ran
// gives a free name beside it). The end is reported as the view's download-ended hook says.
#pragma once

#include <webkit/webkit.h>

namespace shell::gtk {

// Handles every download that starts in `session` from now on.
void watch_downloads(WebKitNetworkSession* session);

}  // namespace shell::gtk
