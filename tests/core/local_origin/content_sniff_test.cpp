#include "core/local_origin/content_sniff.hpp"
#include <gtest/gtest.h>
#include "core/local_origin/content_type.hpp"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct SniffCase {
  std::string body;
  std::optional<std::string_view> type;
};

std::string zip_member(std::string_view name, std::string_view data, bool descriptor = false) {
  std::string header = "PK\x03\x04"s + "\x14\x00"s;                   // signature, version
  header += descriptor ? "\x08\x00"s : "\x00\x00"s;                   // flags
  header += "\x00\x00"s + "\x00\x00\x00\x00"s + "\x00\x00\x00\x00"s;  // stored, time, CRC
  const auto le32 = [](std::size_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  header += le32(descriptor ? 0 : data.size()) + le32(descriptor ? 0 : data.size());
  header += std::string{static_cast<char>(name.size()), 0} + "\x00\x00"s;
  return header + std::string(name) + std::string(data);
}

std::string mp4(std::string_view major, std::string_view compatible) {
  const std::string body =
      "ftyp" + std::string(major) + "\x00\x00\x02\x00"s + std::string(compatible);
  const std::size_t size = body.size() + 4;
  return std::string{0, 0, 0, static_cast<char>(size)} + body;
}

TEST(ContentSniff, SignatureTable) {
  const std::vector<SniffCase> cases = {
      // HTML: a leading document type declaration in any case, after optional whitespace.
      {"<!doctype html>\r\n<html>", "text/html"},
      {"<!DOCTYPE HTML>", "text/html"},
      {"<!DocType Html lang>", "text/html"},
      {" \t\r\n\f<!doctype html>", "text/html"},
      {"<!doctype html", std::nullopt},  // no space or ">" after the pattern
      {"<!doctype htmlx>", std::nullopt},
      {"\v<!doctype html>", std::nullopt},  // vertical tab is not HTML whitespace
      {"x<!doctype html>", std::nullopt},
      {"<html>", "text/html"},
      {"<HEAD ", "text/html"},
      {"<script>", "text/html"},
      {"<iframe>", "text/html"},
      {"<h1>QIRO ops</h1>", "text/html"},
      {"<div>", "text/html"},
      {"<font>", "text/html"},
      {"<table>", "text/html"},
      {"<a href=x>", "text/html"},
      {"<style>", "text/html"},
      {"<title>", "text/html"},
      {"<b>", "text/html"},
      {"<body>", "text/html"},
      {"<br>", "text/html"},
      {"<p>", "text/html"},
      {"<!-- note -->", "text/html"},
      {"<h2>", std::nullopt},
      {"<abbr>", std::nullopt},
      {"<?xml version=\"1.0\"?>", "text/xml"},
      {"  <?xml ", "text/xml"},
      {"<?XML ", std::nullopt},
      {"%PDF-1.7", "application/pdf"},
      {"%!PS-Adobe-3.0", "application/postscript"},
      {"#!/bin/sh\necho", "text/x-shellscript"},
      // Byte order marks only say "text".
      {"\xEF\xBB\xBF<!doctype html>", "text/plain"},
      {"\xFE\xFF\x00<"s, "text/plain"},
      {"\xFF\xFE<\x00"s, "text/plain"},
      {"\xFF\xFE", std::nullopt},  // too short for the pattern
      // Images.
      {"\x00\x00\x01\x00\x01\x00"s, "image/x-icon"},
      {"\x00\x00\x02\x00"s, "image/x-icon"},
      {"BM\x36\x00", "image/bmp"},
      {"GIF87a", "image/gif"},
      {"GIF89a\x01\x00", "image/gif"},
      {"GIF88a", std::nullopt},
      {"RIFF\x10\x20\x30\x40WEBPVP8 ", "image/webp"},
      {"\x89PNG\r\n\x1A\n", "image/png"},
      {"\x89PNG\r\n\x1A", std::nullopt},
      {"\xFF\xD8\xFF\xE0", "image/jpeg"},
      // Audio and video.
      {"FORM\x00\x00\x00\x10"
       "AIFF"s,
       "audio/aiff"},
      {"ID3\x04", "audio/mpeg"},
      {"OggS\x00\x02"s, "application/ogg"},
      {"MThd\x00\x00\x00\x06\x00"s, "audio/midi"},
      {"RIFF\x00\x01\x00\x00"
       "AVI LIST"s,
       "video/avi"},
      {"RIFF\x24\x00\x00\x00WAVEfmt "s, "audio/wave"},
      {mp4("isom", "mp41"), "video/mp4"},
      {mp4("mp42", ""), "video/mp4"},
      {mp4("qt  ", "qt  "), std::nullopt},
      {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x84webm"s, "video/webm"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x88matroska"s, std::nullopt},
      // Fonts.
      {std::string(34, '\x01') + "LP", "application/vnd.ms-fontobject"},
      {"\x00\x01\x00\x00\x00\x10"s, "font/ttf"},
      {"OTTO", "font/otf"},
      {"ttcf", "font/collection"},
      {"wOFF", "font/woff"},
      {"wOF2", "font/woff2"},
      // Archives and the documents inside them.
      {"\x1F\x8B\x08\x00", "application/x-gzip"},
      {zip_member("readme.txt", "hi"), "application/zip"},
      {"Rar \x1A\x07\x00\x01"s, "application/x-rar-compressed"},
      {"7z\xBC\xAF\x27\x1C", "application/x-7z-compressed"},
      {"BZh91AY", "application/x-bzip2"},
      {"\xFD"
       "7zXZ\x00"s,
       "application/x-xz"},
      {"\x28\xB5\x2F\xFD", "application/zstd"},
      {zip_member("mimetype", "application/vnd.oasis.opendocument.text"),
       "application/vnd.oasis.opendocument.text"},
      {zip_member("mimetype", "application/epub+zip"), "application/epub+zip"},
      {zip_member("mimetype", "text/html"), "application/zip"},
      {zip_member("[Content_Types].xml", "<Types/>") + zip_member("_rels/.rels", "<r/>") +
           zip_member("word/document.xml", "<w/>"),
       "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {zip_member("[Content_Types].xml", "<Types/>") + zip_member("xl/workbook.xml", ""),
       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {zip_member("ppt/presentation.xml", ""),
       "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
      // A member whose size is only known after its data hides the members behind it.
      {zip_member("[Content_Types].xml", "<Types/>", true) + zip_member("word/document.xml", ""),
       "application/zip"},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "application/x-ole-storage"},
      {"{\\rtf1\\ansi", "application/rtf"},
      // Executables.
      {"MZ\x90\x00", "application/vnd.microsoft.portable-executable"},
      {"\x7F"
       "ELF\x02"s,
       "application/x-executable"},
      {"\xCF\xFA\xED\xFE", "application/x-mach-binary"},
      {"\x00"
       "asm\x01\x00\x00\x00"s,
       "application/wasm"},
      // Nothing recognisable.
      {"", std::nullopt},
      {"hello", std::nullopt},
      {"{\"a\":1}", std::nullopt},
      {"PK\x05\x06", std::nullopt},
  };
  for (const SniffCase& c : cases) {
    EXPECT_EQ(shell::sniff_content_type(c.body), c.type) << testing::PrintToString(c.body);
  }
}

struct TypeCase {
  std::string_view path;
  std::string body;
  std::string_view type;
};

TEST(ContentType, ThirteenRows) {
  const std::string png = "\x89PNG\r\n\x1A\n"s;
  const std::string page = "<!doctype html>";
  const std::string bom = "\xEF\xBB\xBF{}"s;
  const std::vector<TypeCase> cases = {
      // By the extension alone, whatever the body.
      {"a.css", png, "text/css"},
      {"a.less", png, "text/css"},
      {"a.sass", png, "text/css"},
      {"a.styl", png, "text/css"},
      {"a.csv", png, "text/csv"},
      {"a.html", png, "text/html"},
      {"a.js", png, "text/javascript"},
      {"a.mjs", png, "text/javascript"},
      {"a.json", png, "application/json"},
      {"a.jsonld", png, "application/ld+json"},
      {"a.svg", png, "image/svg+xml"},
      {"a.txt", png, "text/plain"},
      {"A.TXT", page, "text/plain"},
      {"css", png, "text/css"},
      {"dir.v2/CSS", png, "image/png"},  // the extension is "v2/css": the last "." counts
      // Sniffing first, then the extension's own type.
      {"a.ico", png, "image/png"},
      {"a.ico", "\x00\x00\x01\x00"s, "image/x-icon"},
      {"a.ico", "plain", "image/vnd.microsoft.icon"},
      {"a.ico", bom, "image/vnd.microsoft.icon"},  // "text/plain" from sniffing does not count
      {"a.mp4", page, "text/html"},
      {"a.mp4", "", "video/mp4"},
      {"a.rtf", "plain", "application/rtf"},
      {"a.bin", "plain", "application/octet-stream"},
      {"a.BIN", "\x1F\x8B\x08"s, "application/x-gzip"},
      // Any other extension: sniffed, else "text/html".
      {"a.png", png, "image/png"},
      {"a.png", "plain", "text/html"},
      {"a.wasm", "", "text/html"},
      {"index.html.gz", "\x1F\x8B\x08"s, "application/x-gzip"},
      {"a.jsx", bom, "text/html"},
      {"", "", "text/html"},
      {"a.", "", "text/html"},
  };
  for (const TypeCase& c : cases) {
    EXPECT_EQ(shell::content_type_for(c.path, c.body), c.type) << c.path;
  }
}

}  // namespace
