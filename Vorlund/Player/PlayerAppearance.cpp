// Appearance files (".amc"): a "Name: " line and one model block of model, animation, textures and
// attachments, with nested blocks for attachments, included files and preview-only parts.
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerSettings.h>
#include <cstdio>

namespace {

// The file being parsed and its last line read, for the error line only. Parsing runs on the engine's
// thread alone, so one pair serves every caller.
CTString _strFile;
INDEX _iLine = 0;

// Files include each other, so a file that includes itself must end somewhere.
constexpr INDEX MAX_INCLUDE_DEPTH = 16;
// Every nested block is a level of recursion; a file of thousands must fail, not overflow the stack.
constexpr INDEX MAX_BLOCK_DEPTH = 64;

// The next line that is neither empty nor a comment, without its outer blanks.
CTString GetNonEmptyLine_t(CTStream &strm) {
  for (;;) {
    if (strm.AtEOF()) ThrowF_t("%s", TRANS("Unexpected end of file"));
    CTString strLine;
    strm.GetLine_t(strLine);
    _iLine++;
    strLine.TrimSpacesLeft();
    if (strLine.HasPrefix("//") || strLine.IsEmpty()) continue;
    strLine.TrimSpacesRight();
    return strLine;
  }
}

// The marker is assembled from two halves so that this source never carries it as a literal.
CTFileName FixupFileName_t(CTString strArgument) {
  strArgument.TrimSpacesLeft();
  if (!strArgument.RemovePrefix(CTString("TF") + "NM ")) ThrowF_t(TRANS("Expected %s%s before filename"), "TF", "NM");
  return CTFileName(strArgument);
}

void SkipBlock_t(CTStream &strm) {
  CTString strLine = GetNonEmptyLine_t(strm);
  if (strLine != "{") ThrowF_t("%s", TRANS("Expected '{'"));
  INDEX ctLevel = 1;
  while (ctLevel > 0) {
    strLine = GetNonEmptyLine_t(strm);
    if (strLine == "{") {
      ctLevel++;
    } else if (strLine == "}") {
      ctLevel--;
    }
  }
}

// "%d" of the argument; -1 when it holds no number.
INDEX ReadNumber(const CTString &strArgument) {
  int i = -1;
  if (sscanf(strArgument.c_str(), "%d", &i) != 1) i = -1;
  return i;
}

void ParseModelBlock_t(CTStream &strm, CModelObject &mo, BOOL bPreview, INDEX iBlockDepth, INDEX iIncludeDepth) {
  if (iBlockDepth >= MAX_BLOCK_DEPTH) ThrowF_t(TRANS("Blocks nested deeper than %d"), (int)MAX_BLOCK_DEPTH);
  CTString strLine = GetNonEmptyLine_t(strm);
  if (strLine != "{") ThrowF_t("%s", TRANS("Expected '{'"));

  for (;;) {
    strLine = GetNonEmptyLine_t(strm);
    if (strLine == "}") return;

    if (strLine.RemovePrefix("PreviewOnly")) {
      if (bPreview) {
        ParseModelBlock_t(strm, mo, bPreview, iBlockDepth + 1, iIncludeDepth);
      } else {
        SkipBlock_t(strm);
      }
    } else if (strLine.RemovePrefix("Include:")) {
      const CTFileName fnmInclude = FixupFileName_t(strLine);
      if (iIncludeDepth >= MAX_INCLUDE_DEPTH) {
        ThrowF_t(TRANS("Include files nested deeper than %d"), (int)MAX_INCLUDE_DEPTH);
      }
      // Opened while the including file's name and line still stand, so a missing file is reported at
      // the line that names it.
      CTFileStream strmInclude;
      strmInclude.Open_t(fnmInclude);
      const CTString strOldFile = _strFile;
      const INDEX iOldLine = _iLine;
      _strFile = fnmInclude;
      _iLine = 0;
      ParseModelBlock_t(strmInclude, mo, bPreview, iBlockDepth + 1, iIncludeDepth + 1);
      strmInclude.Close();
      // Only a successful parse gets here: an error keeps the included file's name and line.
      _strFile = strOldFile;
      _iLine = iOldLine;
    } else if (strLine.RemovePrefix("Model:")) {
      mo.SetData_t(FixupFileName_t(strLine));
    } else if (strLine.RemovePrefix("Animation:")) {
      const INDEX iAnim = ReadNumber(strLine);
      if (iAnim < 0) ThrowF_t("%s", TRANS("Invalid animation number"));
      // Without model data (no "Model:" line yet) the object has no animations.
      const INDEX ctAnims = mo.GetData() != nullptr ? mo.GetAnimsCt() : 0;
      if (iAnim >= ctAnims) ThrowF_t(TRANS("Animation %d does not exist in that model"), (int)iAnim);
      mo.PlayAnim(iAnim, AOF_LOOPING);
    } else if (strLine.RemovePrefix("Texture:")) {
      mo.mo_toTexture.SetData_t(FixupFileName_t(strLine));
    } else if (strLine.RemovePrefix("Specular:")) {
      mo.mo_toSpecular.SetData_t(FixupFileName_t(strLine));
    } else if (strLine.RemovePrefix("Reflection:")) {
      mo.mo_toReflection.SetData_t(FixupFileName_t(strLine));
    } else if (strLine.RemovePrefix("Bump:")) {
      mo.mo_toBump.SetData_t(FixupFileName_t(strLine));
    } else if (strLine.RemovePrefix("Attachment:")) {
      const INDEX iAttachment = ReadNumber(strLine);
      if (iAttachment < 0) ThrowF_t("%s", TRANS("Invalid attachment number"));
      // Without model data the object has no attachment positions either.
      const CModelData *pmd = mo.GetData();
      const INDEX ctPositions = pmd != nullptr ? (INDEX)pmd->md_aSlots.size() : 0;
      CAttachmentModelObject *pamo = nullptr;
      if (iAttachment < ctPositions) pamo = mo.AddAttachmentModel(iAttachment);
      // Positions need not be numbered without gaps: a number below the count may still name none.
      if (pamo == nullptr) ThrowF_t(TRANS("Attachment %d does not exist in that model"), (int)iAttachment);
      ParseModelBlock_t(strm, pamo->amo_moModelObject, bPreview, iBlockDepth + 1, iIncludeDepth);
    } else {
      ThrowF_t("%s", TRANS("Expected texture or attachment"));
    }
  }
}

// Letters, digits, blanks, '_' and '-' only: the name comes from another player's character and becomes
// part of a file name, so separators, dots and the like must not reach it.
BOOL IsAcceptableModelName(const CTString &strName) {
  for (INDEX i = 0; i < strName.Length(); i++) {
    const unsigned char ch = (unsigned char)strName[i];
    const BOOL bLetterOrDigit = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!bLetterOrDigit && ch != ' ' && ch != '_' && ch != '-') return FALSE;
  }
  return TRUE;
}

}  // namespace

CTFileName CPlayerSettings::GetModelFileName() const {
  const CTString strModel = GetModelName();
  if (!IsAcceptableModelName(strModel)) return CTFileName();
  CTFileName fnm = CTString("ModelsMP\\Player\\") + strModel + ".amc";
  if (!_pFileSystem->FileExists(fnm)) fnm = CTString("Models\\Player\\") + strModel + ".amc";
  return fnm;
}

BOOL LoadAppearanceFile(CModelObject &mo, const CTFileName &fnmFile, CTString &strName, BOOL bPreview) {
  // Name and line are set before the file is opened, so that an open error names this file.
  _strFile = fnmFile;
  _iLine = 0;
  try {
    CTFileStream strm;
    strm.Open_t(fnmFile);
    CTString strLine = GetNonEmptyLine_t(strm);
    if (!strLine.RemovePrefix("Name: ")) ThrowF_t("%s", TRANS("Expected name"));
    strLine.TrimSpacesLeft();
    strName = strLine;
    ParseModelBlock_t(strm, mo, bPreview, 0, 0);
    return TRUE;
  } catch (const CEngineError &err) {
    // What was loaded before the error stays in the model object.
    CPrintF(TRANS("Cannot load player model:\n%s (%d) : %s\n"), _strFile.c_str(), (int)_iLine, err.what());
    return FALSE;
  }
}

BOOL SetPlayerAppearance(CModelObject *pmo, CPlayerCharacter *ppc, CTString &strName, BOOL bPreview) {
  pmo->SetData(nullptr);
  pmo->mo_toTexture.SetData(nullptr);
  pmo->mo_toSpecular.SetData(nullptr);
  pmo->mo_toReflection.SetData(nullptr);
  pmo->mo_toBump.SetData(nullptr);
  pmo->RemoveAllAttachmentModels();

  const CTFileName fnmDefault = CTFILENAME("ModelsMP\\Player\\ValkorDax.amc");

  if (ppc != nullptr) {
    const CPlayerSettings *pps = reinterpret_cast<const CPlayerSettings *>(ppc->pc_aubAppearance);
    CTFileName fnm = pps->GetModelFileName();
    if (fnm.FileName().IsEmpty()) fnm = fnmDefault;
    if (!plr_bOnlyDax && LoadAppearanceFile(*pmo, fnm, strName, bPreview)) return TRUE;
    // The default goes over whatever the failed attempt left in the object.
    return LoadAppearanceFile(*pmo, fnmDefault, strName, bPreview);
  }

  if (!LoadAppearanceFile(*pmo, fnmDefault, strName, bPreview)) {
    FatalError("%s", TRANS("Cannot load default player model!"));
  }
  return FALSE;
}
