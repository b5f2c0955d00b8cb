// The start page as the client must carry it, spelled out line by line.
#pragma once

#include <string_view>

namespace origin_test {

inline constexpr std::string_view start_page =
    "<!doctype html>\r\n"
    "<html lang=\"de\">\r\n"
    "  <head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, "
    "initial-scale=1\"><title>QIRO ops Desktop</title></head>\r\n"
    "  <body style=\"font-family:system-ui,sans-serif;background:#f6f8f6;color:#173b2d;"
    "padding:3rem\">\r\n"
    "    <h1>QIRO ops</h1>\r\n"
    "    <p>Die Desktop-App ben\xC3\xB6tigt eine konfigurierte QIRO ops Web-Adresse.</p>\r\n"
    "    <p>Setze <code>QIRO_OPS_APP_URL</code> vor dem Start oder Build auf die "
    "HTTPS-Adresse eurer Installation.</p>\r\n"
    "  </body>\r\n"
    "</html>\r\n";

}  // namespace origin_test
