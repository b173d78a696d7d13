#pragma once
// Choosing and loading a player's look for the game executable.
#include <Vorlund/Common/ClassUnit.h>

// Parses an appearance file into the model object (not emptied first) and fills strName with the
// appearance's name; FALSE after an error, which is printed with the file and line where it was found.
// What was loaded before the error stays.
VL_API BOOL LoadAppearanceFile(CModelObject &mo, const CTFileName &fnmFile, CTString &strName, BOOL bPreview);

// Empties the model object and loads into it the appearance of the character (the default one when
// ppc is nullptr), filling strName with the appearance's name; TRUE when a file was loaded for a
// character.
VL_API BOOL SetPlayerAppearance(CModelObject *pmo, CPlayerCharacter *ppc, CTString &strName, BOOL bPreview);
