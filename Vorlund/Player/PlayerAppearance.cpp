#include <Vorlund/Player/PlayerAppearance.h>

BOOL SetPlayerAppearance(CModelObject *pmo, CPlayerCharacter *ppc, CTString &strName, BOOL bPreview) {
  // Appearance loading is not built yet.
  strName = "";
  return FALSE;
}
