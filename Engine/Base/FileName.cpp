/*
 * Splits a file name into folder, bare name and extension by finding its last separator and last
 * dot in the text; the disk is not touched.
 */
#include <Engine/Base/FileName.h>

static size_t LastSeparator(const std::string &s) {
  size_t a = s.rfind('\\'), b = s.rfind('/');
  if (a == std::string::npos) return b;
  if (b == std::string::npos) return a;
  return a > b ? a : b;
}

CTFileName CTFileName::FileDir() const {
  size_t i = LastSeparator(str_String);
  return i == std::string::npos ? CTFileName() : CTFileName(CTString(str_String.substr(0, i + 1)));
}
CTFileName CTFileName::FileName() const {
  size_t i = LastSeparator(str_String);
  std::string name = i == std::string::npos ? str_String : str_String.substr(i + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return CTFileName(CTString(name));
}
CTFileName CTFileName::FileExt() const {
  size_t i = LastSeparator(str_String);
  size_t dot = str_String.rfind('.');
  // A dot before the last separator belongs to a folder: in "Models.old\Player" the dot is at 6,
  // the separator at 10, so there is no extension.
  if (dot == std::string::npos || (i != std::string::npos && dot < i)) return CTFileName();
  return CTFileName(CTString(str_String.substr(dot)));
}
CTFileName CTFileName::NoExt() const {
  CTFileName ext = FileExt();
  // FileExt gives a suffix of the name or nothing, so cutting its length off the end is enough.
  return CTFileName(CTString(str_String.substr(0, str_String.size() - ext.str_String.size())));
}
