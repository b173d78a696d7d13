#pragma once
// Choosing and loading a player's look for the game executable.
#include <Vorlund/Common/ClassUnit.h>

// Empties the model object and loads into it the appearance of the character (the default one when
// ppc is nullptr), filling strName with the appearance's name; TRUE when a file was loaded for a
// character.
VL_API BOOL SetPlayerAppearance(CModelObject *pmo, CPlayerCharacter *ppc, CTString &strName, BOOL bPreview);
