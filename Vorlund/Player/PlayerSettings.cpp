/*
 * Turns the fixed 16-byte model name into text, with or without a terminator.
 */
#include <Vorlund/Player/PlayerSettings.h>
#include <cstring>
#include <string>

CTString CPlayerSettings::GetModelName() const {
  const size_t ctLength = strnlen(ps_achModelFile, sizeof(ps_achModelFile));
  return CTString(std::string(ps_achModelFile, ctLength));
}
