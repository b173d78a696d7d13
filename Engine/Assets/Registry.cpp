/*
 * Turns a file name and a kind into an asset record, parsing registry text on the way. Parser
 * collects a whole text into entries of its own, which reach the registry only if all of it
 * parsed. A lookup tries registered entries first, then those from Assets.txt below each data
 * root, then makes a default. Find_t remembers the answer as a raw pointer, so code that replaces
 * or drops entries must call ForgetFound. Entries whose record is still held move to ar_apLetGo
 * instead of being freed. The string table at the end stands apart and only grows.
 */
#include <Engine/Assets/Registry.h>
#include <Engine/Base/Errors.h>
#include <Engine/Render/PngFile.h>
#include <png.h>
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

static CAssetRegistry _assets;
CAssetRegistry *_pAssets = &_assets;

// One file's description. Only the record pointer that e_ak names is set; a missing file has none,
// and its e_ak then means nothing.
struct CAssetRegistry::Entry {
  AssetKind e_ak = AK_MODEL;
  BOOL e_bMissing = FALSE;
  CTString e_strWhere;  // where it was described, for error texts
  std::unique_ptr<CModelData> e_pmd;
  std::unique_ptr<CTextureData> e_ptd;
  std::unique_ptr<CSoundData> e_psd;
  std::unique_ptr<CAnimData> e_pad;
  std::unique_ptr<CFontMetrics> e_pfm;
  // A texture's picture, checked as the description was read and decoded when the texture is first
  // obtained: the host path, and the file and line that named it for the error of a decode that fails.
  std::string e_strPicturePath;
  CTString e_strPictureLine;
};

namespace {

// Names that differ only in letter case or slash direction share a key: "Models/Box.mdl" and
// "models\box.mdl" both give the latter. The cast to unsigned char is needed because tolower is
// undefined for negative values other than EOF.
std::string KeyOf(const CTFileName &fnm) {
  std::string str = fnm.str_String;
  for (char &ch : str) ch = ch == '/' ? '\\' : (char)tolower((unsigned char)ch);
  return str;
}

const char *KindName(AssetKind ak) {
  switch (ak) {
    case AK_MODEL: return "model";
    case AK_TEXTURE: return "texture";
    case AK_SOUND: return "sound";
    case AK_ANIMATION: return "animation";
    case AK_FONT: return "font";
  }
  return "asset";
}

// Grey that falls from white at the first frame to black at the last, alpha opaque.
std::vector<ULONG> FadingFrames(INDEX ct) {
  std::vector<ULONG> aul;
  for (INDEX i = 0; i < ct; i++) {
    // With 10 frames, frame 1 is floor(255 * 8 / 9 + 0.5) = 227 and frame 9 is 0. A single frame
    // is white, which also avoids dividing by zero.
    ULONG ub = ct > 1 ? (ULONG)floor(255.0 * (ct - 1 - i) / (ct - 1) + 0.5) : 255;
    aul.push_back((ub << 24) | (ub << 16) | (ub << 8) | 0xFF);
  }
  return aul;
}

// The made-up animations serve lookups by index; ad_bAnyName makes lookups by any other name
// succeed as well. The fading values are as many as the frames, the same match that Anim_t demands
// of a described animation.
void AddDefaultAnims(CAnimData &ad, BOOL bFading) {
  ad.ad_bAnyName = TRUE;
  for (INDEX i = 0; i < ASSET_DEFAULT_ANIMCOUNT; i++) {
    ad.ad_aAnims.emplace_back(CTString::Format("Anim%d", (int)i), ASSET_DEFAULT_ANIMLENGTH, ASSET_DEFAULT_ANIMFRAMES,
                              bFading ? FadingFrames(ASSET_DEFAULT_ANIMFRAMES) : std::vector<ULONG>());
  }
}

// Builds the record for a file that no description covers. A font keeps the defaults of
// CFontMetrics, and the other kinds take theirs from the ASSET_DEFAULT constants.
std::shared_ptr<CAssetRegistry::Entry> MakeDefault(const CTFileName &fnm, AssetKind ak) {
  auto pe = std::make_shared<CAssetRegistry::Entry>();
  pe->e_ak = ak;
  pe->e_strWhere = "default";
  switch (ak) {
    case AK_MODEL: {
      pe->e_pmd = std::make_unique<CModelData>();
      CModelData &md = *pe->e_pmd;
      AddDefaultAnims(md, FALSE);
      for (INDEX i = 0; i < ASSET_DEFAULT_SLOTCOUNT; i++) {
        CAttachmentSlot as;
        as.as_iIndex = i;
        md.md_aSlots.push_back(as);
      }
      // Nothing but animations and empty slots is set so far, so this adds the default box, bounds
      // around it and vertices at their corners.
      md.Complete();
      md.ad_fnmName = fnm;
      break;
    }
    case AK_TEXTURE:
      pe->e_ptd = std::make_unique<CTextureData>();
      pe->e_ptd->td_iWidth = pe->e_ptd->td_iHeight = ASSET_DEFAULT_TEXTURESIZE;
      pe->e_ptd->ad_fnmName = fnm;
      break;
    case AK_SOUND:
      pe->e_psd = std::make_unique<CSoundData>();
      pe->e_psd->sd_fLength = ASSET_DEFAULT_SOUNDLENGTH;
      pe->e_psd->sd_fnmName = fnm;
      break;
    case AK_ANIMATION:
      pe->e_pad = std::make_unique<CAnimData>();
      AddDefaultAnims(*pe->e_pad, TRUE);
      pe->e_pad->ad_fnmName = fnm;
      break;
    case AK_FONT:
      pe->e_pfm = std::make_unique<CFontMetrics>();
      pe->e_pfm->fm_fnmName = fnm;
      break;
  }
  return pe;
}

// ---- the registry file format

struct Token {
  // The kind keeps quoted text apart from keywords: "end" in quotes is a TEXT and cannot close a
  // description.
  enum Kind { WORD, TEXT, PUNCT } t_kind;
  std::string t_str;
};

// Reads one registry text line by line. The tokens cover the current line only, while the fields
// about size, picture, heights and gradients belong to the open texture and are reset when a
// description opens. The file system is kept by reference and must outlive the parser. After a
// throw, p_mapEntries may hold half-read entries and must not be used.
class Parser {
public:
  // Pictures are found below the data roots of the file system given.
  Parser(const CTString &strText, const CTString &strName, const CFileSystem &fs)
      : p_strText(SkipByteOrderMark(strText.str_String)), p_strName(strName), p_fs(fs) {}
  std::map<std::string, std::shared_ptr<CAssetRegistry::Entry>> p_mapEntries;

  void Run_t();

private:
  std::string p_strText;
  CTString p_strName;
  // Counts from 1 once reading has begun. Fail reports this line, so checks made later set it back
  // to the line at fault first.
  INDEX p_iLine = 0;
  std::vector<Token> p_atok;
  size_t p_iTok = 0;
  std::unordered_map<std::string, INDEX> p_mapLines;  // where each file was described
  const CFileSystem &p_fs;
  // The open texture's size line and picture, checked against each other at its end.
  BOOL p_bSizeGiven = FALSE;
  INDEX p_iPictureLine = 0;  // 0: no picture
  CTFileName p_fnmPicture;
  PIX p_pixPictureWidth = 0, p_pixPictureHeight = 0;
  // The open texture's height samples, which take the place of a gradient and a picture.
  INDEX p_iHeightsLine = 0;  // 0: none
  INDEX p_iGradientLine = 0;
  // The open texture's rows of a gradient of their own: their texels follow its width, known at its end.
  struct RowGradient {
    // An index rather than a pointer, since adding further rows can move the elements of td_aRows.
    size_t rg_iRow;  // in td_aRows
    COLOR rg_colFrom, rg_colTo;
  };
  std::vector<RowGradient> p_argRowGradients;

  // Throws, so code after a failed check can rely on the check having passed. The format is
  // argument 2 because the hidden this counts as 1.
  [[noreturn]] void Fail(const char *strFormat, ...) __attribute__((format(printf, 2, 3)));
  void Tokenize_t(const std::string &strLine);
  BOOL AtEnd() const { return p_iTok >= p_atok.size(); }
  // Takes the next token when it is that word.
  BOOL TakeWord(const char *strWord);
  const char *Next() const;
  std::string Word_t(const char *strWhat);
  std::string Text_t(const char *strWhat);
  void Punct_t(char ch);
  FLOAT Float_t(const char *strWhat);
  INDEX Int_t(const char *strWhat);
  COLOR Color_t(const char *strWhat);
  FLOAT3D Vector_t(const char *strWhat);
  void EndOfLine_t();
  CTFileName FileName_t(const char *strWhat);
  CAnimInfo Anim_t();
  void Attribute_t(CAssetRegistry::Entry &e, const std::string &strKey);
  void Picture_t(CAssetRegistry::Entry &e);
  void Heights_t(CTextureData &td, INDEX iBits);
  void EndTexture_t(CTextureData &td);
};

void Parser::Fail(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  CTString strMessage = CTString::FormatV(strFormat, args);
  va_end(args);
  ThrowF_t("%s: %s", FileLine(p_strName.c_str(), p_iLine).c_str(), strMessage.c_str());
}

// These are the characters that the other branches of Tokenize_t handle, so a word holds at least
// one character and the loop there moves on. Signs, dots and bytes from 0x80 up stay inside words;
// without the cast such bytes could be negative and pass for control characters.
BOOL IsWordEnd(char ch) {
  return ch == ' ' || ch == '\t' || ch == '#' || ch == '"' || ch == '(' || ch == ')' || ch == ',' ||
         (unsigned char)ch < 0x20 || ch == 0x7F;
}

// Splits a line into words, quoted texts and single punctuation marks. The line anim "Run" 1.5 15
// # fast gives the word anim, the text Run and the words 1.5 and 15.
void Parser::Tokenize_t(const std::string &strLine) {
  p_atok.clear();
  p_iTok = 0;
  size_t i = 0;
  while (i < strLine.size()) {
    char ch = strLine[i];
    if (ch == ' ' || ch == '\t') {
      i++;
    } else if (ch == '#') {
      // A # inside quotes does not get here, since the quote branch consumes the text whole.
      break;
    } else if (ch == '"') {
      // A quote inside a text is written twice.
      std::string str;
      i++;
      for (;;) {
        if (i >= strLine.size()) Fail("a quoted text is not closed");
        if (strLine[i] == '"') {
          // The pair is tested before the close. In "say ""hi""" the last three quotes are
          // therefore one pair and the closing quote, and the text is say "hi".
          if (i + 1 < strLine.size() && strLine[i + 1] == '"') {
            str += '"';
            i += 2;
            continue;
          }
          i++;
          break;
        }
        str += strLine[i++];
      }
      p_atok.push_back({Token::TEXT, str});
    } else if (ch == '(' || ch == ')' || ch == ',') {
      p_atok.push_back({Token::PUNCT, std::string(1, ch)});
      i++;
    } else if ((unsigned char)ch < 0x20 || ch == 0x7F) {
      Fail("unexpected character 0x%02X", (unsigned)(unsigned char)ch);
    } else {
      size_t iStart = i;
      while (i < strLine.size() && !IsWordEnd(strLine[i])) i++;
      p_atok.push_back({Token::WORD, strLine.substr(iStart, i - iStart)});
    }
  }
}

// Describes the next token for an error text. The result lives in one buffer per thread that the
// next call overwrites, so a message can use it only once.
const char *Parser::Next() const {
  if (AtEnd()) return "the end of the line";
  static thread_local std::string str;
  str = "'" + p_atok[p_iTok].t_str + "'";
  return str.c_str();
}

// Leaves the position alone when the word does not match, which makes it fit for optional words
// such as "down".
BOOL Parser::TakeWord(const char *strWord) {
  if (AtEnd() || p_atok[p_iTok].t_kind != Token::WORD || p_atok[p_iTok].t_str != strWord) return FALSE;
  p_iTok++;
  return TRUE;
}

std::string Parser::Word_t(const char *strWhat) {
  if (AtEnd() || p_atok[p_iTok].t_kind != Token::WORD) Fail("expected %s, found %s", strWhat, Next());
  return p_atok[p_iTok++].t_str;
}

std::string Parser::Text_t(const char *strWhat) {
  if (AtEnd() || p_atok[p_iTok].t_kind != Token::TEXT) Fail("expected %s in quotes, found %s", strWhat, Next());
  return p_atok[p_iTok++].t_str;
}

void Parser::Punct_t(char ch) {
  // The kind is tested before the character, so a quoted "(" is not taken for a bracket.
  if (AtEnd() || p_atok[p_iTok].t_kind != Token::PUNCT || p_atok[p_iTok].t_str[0] != ch) {
    Fail("expected '%c', found %s", ch, Next());
  }
  p_iTok++;
}

// A word must be a number to its last character, so 1.5x fails. strtod also accepts inf and nan,
// which isfinite turns away. The limit of 3.0e38 lies just below the largest float, so the cast
// cannot overflow.
FLOAT Parser::Float_t(const char *strWhat) {
  std::string str = Word_t(strWhat);
  char *pEnd = nullptr;
  double d = strtod(str.c_str(), &pEnd);
  if (pEnd == str.c_str() || *pEnd != 0 || !std::isfinite(d) || fabs(d) > 3.0e38) {
    Fail("%s '%s' is not a finite number", strWhat, str.c_str());
  }
  return (FLOAT)d;
}

// Base 10 is fixed, so 010 means 10. On overflow strtol returns the largest or smallest long,
// which the range test rejects along with everything beyond a thousand million either way.
INDEX Parser::Int_t(const char *strWhat) {
  std::string str = Word_t(strWhat);
  char *pEnd = nullptr;
  long l = strtol(str.c_str(), &pEnd, 10);
  if (pEnd == str.c_str() || *pEnd != 0 || l < -1000000000L || l > 1000000000L) {
    Fail("%s '%s' is not a whole number", strWhat, str.c_str());
  }
  return (INDEX)l;
}

// All eight digits are required, so 0xFF0000 fails and alpha must be spelled out. The length is
// tested first, which makes the reads of str[0] and str[1] valid.
COLOR Parser::Color_t(const char *strWhat) {
  std::string str = Word_t(strWhat);
  BOOL bGood = str.size() == 10 && str[0] == '0' && (str[1] == 'x' || str[1] == 'X') &&
               std::all_of(str.begin() + 2, str.end(), [](char ch) { return isxdigit((unsigned char)ch) != 0; });
  if (!bGood) Fail("%s '%s' is not 0x and eight hex digits", strWhat, str.c_str());
  return (COLOR)strtoul(str.c_str() + 2, nullptr, 16);
}

FLOAT3D Parser::Vector_t(const char *strWhat) {
  FLOAT3D v;
  Punct_t('(');
  v(1) = Float_t(strWhat);
  Punct_t(',');
  v(2) = Float_t(strWhat);
  Punct_t(',');
  v(3) = Float_t(strWhat);
  Punct_t(')');
  return v;
}

// Run_t calls this after each attribute, so the attribute readers need not look for surplus tokens
// themselves.
void Parser::EndOfLine_t() {
  if (!AtEnd()) Fail("unexpected %s at the end of the line", Next());
}

// The name check throws without a position, so its error is caught and thrown again through Fail,
// which adds file and line.
CTFileName Parser::FileName_t(const char *strWhat) {
  CTFileName fnm = CTString(Text_t(strWhat));
  try {
    CFileSystem::CheckName_t(fnm);
  } catch (const CEngineError &err) {
    Fail("%s", err.what());
  }
  return fnm;
}

// Frame values run to the end of the line and must match the frame count. "Blink" 0.5 2 0xFFFFFFFF
// 0x000000FF gives two frames of 0.25 seconds, white and then black.
CAnimInfo Parser::Anim_t() {
  CAnimInfo ai;
  ai.ai_strName = CTString(Text_t("an animation name"));
  ai.ai_fLength = Float_t("the length in seconds");
  if (ai.ai_fLength <= 0) Fail("animation \"%s\" must last longer than 0 seconds", ai.ai_strName.c_str());
  ai.ai_ctFrames = Int_t("the frame count");
  if (ai.ai_ctFrames < 1) Fail("animation \"%s\" needs at least one frame", ai.ai_strName.c_str());
  while (!AtEnd()) ai.ai_aulFrames.push_back(Color_t("a frame value"));
  if (!ai.ai_aulFrames.empty() && (INDEX)ai.ai_aulFrames.size() != ai.ai_ctFrames) {
    Fail("animation \"%s\" has %d frames but %d frame values", ai.ai_strName.c_str(), (int)ai.ai_ctFrames,
         (int)ai.ai_aulFrames.size());
  }
  return ai;
}

// Handles one line inside an open description. The keyword is already taken, and each branch
// consumes its own tokens. Apart from lines that add to a list or are checked for duplicates, a
// repeated line replaces the earlier value.
void Parser::Attribute_t(CAssetRegistry::Entry &e, const std::string &strKey) {
  auto Wrong = [&]() { Fail("'%s' does not belong in a %s", strKey.c_str(), KindName(e.e_ak)); };
  if (strKey == "anim") {
    if (e.e_ak == AK_SOUND || e.e_ak == AK_FONT) Wrong();
    // The casts give the branches of the conditional one common type, the shared base class.
    CAnimData *pad = e.e_ak == AK_MODEL ? (CAnimData *)e.e_pmd.get()
                     : e.e_ak == AK_TEXTURE ? (CAnimData *)e.e_ptd.get() : e.e_pad.get();
    pad->ad_aAnims.push_back(Anim_t());
    return;
  }
  if (e.e_ak == AK_MODEL) {
    CModelData &md = *e.e_pmd;
    if (strKey == "box") {
      CModelCollisionBox mcb;
      mcb.mcb_strName = CTString(Text_t("a box name"));
      FLOAT3D v0 = Vector_t("a corner coordinate");
      FLOAT3D v1 = Vector_t("a corner coordinate");
      mcb.mcb_box = FLOATaabbox3D(v0, v1);
      md.md_aBoxes.push_back(mcb);
    } else if (strKey == "attach") {
      CAttachmentSlot as;
      as.as_iIndex = Int_t("the attachment index");
      if (as.as_iIndex < 0) Fail("attachment index %d is below 0", (int)as.as_iIndex);
      // Slot returns the first match, so a second slot with this index could not be reached.
      if (md.Slot(as.as_iIndex) != nullptr) Fail("attachment %d is described twice", (int)as.as_iIndex);
      as.as_plRelative.pl_PositionVector = Vector_t("a position coordinate");
      as.as_plRelative.pl_OrientationAngle = Vector_t("an angle");
      // Position alone tells the two names apart, so a texture can be given only after a model.
      if (!AtEnd()) as.as_fnmModel = FileName_t("the attached model file");
      if (!AtEnd()) as.as_fnmTexture = FileName_t("the attached texture file");
      md.md_aSlots.push_back(as);
    } else if (strKey == "vertex") {
      md.md_avVertices.push_back(Vector_t("a vertex coordinate"));
    } else if (strKey == "bounds") {
      FLOAT3D v0 = Vector_t("a corner coordinate");
      FLOAT3D v1 = Vector_t("a corner coordinate");
      // Bounds set here keep Complete from working them out from the boxes and vertices.
      md.md_boxBounds = FLOATaabbox3D(v0, v1);
    } else if (strKey == "texture" || strKey == "reflection" || strKey == "specular" || strKey == "bump") {
      CTFileName &fnm = strKey == "texture" ? md.md_fnmTexture
                        : strKey == "reflection" ? md.md_fnmReflection
                        : strKey == "specular" ? md.md_fnmSpecular : md.md_fnmBump;
      fnm = FileName_t("a texture file");
    } else if (strKey == "mip") {
      md.md_fMaxMip = Float_t("the mip factor");
    } else {
      Fail("unknown line '%s' in a model", strKey.c_str());
    }
  } else if (e.e_ak == AK_TEXTURE) {
    CTextureData &td = *e.e_ptd;
    if (strKey == "size") {
      // Remembered for EndTexture_t, because a picture supplies the size only when no size line
      // did.
      p_bSizeGiven = TRUE;
      td.td_iWidth = Int_t("the width");
      td.td_iHeight = Int_t("the height");
      // With both sides at most 8192, a texture has at most 67108864 texels, a product that fits
      // in 32 bits.
      if (td.td_iWidth < 1 || td.td_iHeight < 1 || td.td_iWidth > 8192 || td.td_iHeight > 8192) {
        Fail("texture size %d x %d is outside 1 to 8192", (int)td.td_iWidth, (int)td.td_iHeight);
      }
    } else if (strKey == "fill") {
      td.td_colFill = Color_t("the fill colour");
    } else if (strKey == "gradient") {
      // Heights_t makes the opposite test. Both are needed because the lines may come in either
      // order.
      if (p_iHeightsLine != 0) Fail("a height map has no gradient (heights in line %d)", (int)p_iHeightsLine);
      p_iGradientLine = p_iLine;
      td.td_bGradient = TRUE;
      td.td_colGradientFrom = Color_t("the first colour");
      td.td_colGradientTo = Color_t("the last colour");
    } else if (strKey == "row") {
      INDEX iRow = Int_t("the row");
      if (iRow < 0) Fail("row %d is below 0", (int)iRow);
      for (const auto &row : td.td_aRows) {
        // GetTexel stops at the first row with a matching number, so a second one would have no
        // effect.
        if (row.first == iRow) Fail("row %d is given twice", (int)iRow);
      }
      if (TakeWord("gradient")) {
        const COLOR colFrom = Color_t("the row's first colour");
        const COLOR colTo = Color_t("the row's last colour");
        // The index is read before the row is added and is thus the place the new row will take.
        // Its single colour holds that place until EndTexture_t fills the row, since a size line
        // or picture may still follow and change the width.
        p_argRowGradients.push_back({.rg_iRow = td.td_aRows.size(), .rg_colFrom = colFrom, .rg_colTo = colTo});
        td.td_aRows.emplace_back(iRow, std::vector<COLOR>{colFrom});
        return;
      }
      std::vector<COLOR> acol;
      while (!AtEnd()) acol.push_back(Color_t("a texel colour"));
      if (acol.empty()) Fail("row %d gives no texels", (int)iRow);
      td.td_aRows.emplace_back(iRow, std::move(acol));
    } else if (strKey == "heights8" || strKey == "heights16") {
      Heights_t(td, strKey == "heights8" ? 8 : 16);
    } else if (strKey == "picture") {
      if (p_iHeightsLine != 0) Fail("a height map has no picture (heights in line %d)", (int)p_iHeightsLine);
      Picture_t(e);
    } else if (strKey == "firstmip") {
      td.td_iFirstMip = Int_t("the first mip level");
      if (td.td_iFirstMip < 0 || td.td_iFirstMip > 15) Fail("first mip level %d is outside 0 to 15", (int)td.td_iFirstMip);
    } else {
      Fail("unknown line '%s' in a texture", strKey.c_str());
    }
  } else if (e.e_ak == AK_SOUND) {
    // Zero is allowed as a sound's length, unlike an animation's, which must be above zero.
    if (strKey != "length") Fail("unknown line '%s' in a sound", strKey.c_str());
    e.e_psd->sd_fLength = Float_t("the length in seconds");
    if (e.e_psd->sd_fLength < 0) Fail("a sound cannot last less than 0 seconds");
  } else if (e.e_ak == AK_FONT) {
    CFontMetrics &fm = *e.e_pfm;
    if (strKey == "size") {
      fm.fm_iCharWidth = Int_t("the character width");
      fm.fm_iCharHeight = Int_t("the character height");
      if (fm.fm_iCharWidth < 1 || fm.fm_iCharHeight < 1 || fm.fm_iCharWidth > 1024 || fm.fm_iCharHeight > 1024) {
        Fail("character size %d x %d is outside 1 to 1024", (int)fm.fm_iCharWidth, (int)fm.fm_iCharHeight);
      }
    } else if (strKey == "spacing") {
      fm.fm_iCharSpacing = Int_t("the character spacing");
      if (fm.fm_iCharSpacing < -1024 || fm.fm_iCharSpacing > 1024) {
        Fail("character spacing %d is outside -1024 to 1024", (int)fm.fm_iCharSpacing);
      }
    } else if (strKey == "fixed") {
      fm.fm_bFixedWidth = TRUE;
    } else {
      Fail("unknown line '%s' in a font", strKey.c_str());
    }
  } else {
    // The only line an animation file can have is anim, and that was handled at the top.
    Fail("unknown line '%s' in an animation file", strKey.c_str());
  }
}

// A PNG below the data root, its header and chunks up to its pixels read now, so that a bad picture
// fails the file it is named in; its pixels are decoded when the texture is first obtained (most
// textures a data root describes are never drawn in a run).
void Parser::Picture_t(CAssetRegistry::Entry &e) {
  if (p_iPictureLine != 0) Fail("the texture already has a picture (line %d)", (int)p_iPictureLine);
  p_fnmPicture = FileName_t("a PNG file");
  std::string strPath;
  try {
    strPath = p_fs.ResolveExisting_t(p_fnmPicture);
  } catch (const CEngineError &err) {
    Fail("%s", err.what());
  }
  png_image img;
  // libpng expects the structure zeroed and its version set before the first call.
  memset(&img, 0, sizeof(img));
  img.version = PNG_IMAGE_VERSION;
  const BOOL bBegun = png_image_begin_read_from_file(&img, strPath.c_str());
  const png_uint_32 uiW = img.width, uiH = img.height;
  // Only the header part of the read was begun, so the image has to be released by hand; finishing
  // the read would have done it.
  png_image_free(&img);
  // The sides are compared as unsigned numbers before the cast to PIX, so a huge value cannot turn
  // negative and slip past the limits.
  if (!bBegun || uiW < 1 || uiH < 1 || uiW > (png_uint_32)PNG_MAX_SIDE || uiH > (png_uint_32)PNG_MAX_SIDE) {
    // The reader's own words for what is wrong.
    PIX pixReadW = 0, pixReadH = 0;
    std::vector<UBYTE> aub;
    CTString strError;
    // Runs a full read merely to get an error text. If that read succeeds after all, the plain
    // message below is used.
    if (!PNG_Read(CTString(strPath), pixReadW, pixReadH, aub, strError)) Fail("%s", strError.c_str());
    Fail("\"%s\" cannot be read", p_fnmPicture.c_str());
  }
  const PIX pixW = (PIX)uiW, pixH = (PIX)uiH;
  if (pixW > 8192 || pixH > 8192) Fail("picture \"%s\" of %d x %d is larger than 8192 per side", p_fnmPicture.c_str(), (int)pixW, (int)pixH);
  // A filled path is what tells ObtainTexture_t that a decode is due. The line is stored as text
  // because the parser is gone by then.
  e.e_strPicturePath = strPath;
  e.e_strPictureLine = FileLine(p_strName.c_str(), p_iLine);
  p_iPictureLine = p_iLine;
  p_pixPictureWidth = pixW;
  p_pixPictureHeight = pixH;
}

// A ramp of height samples across the columns, or with "down" the rows, over the fill's other bytes.
void Parser::Heights_t(CTextureData &td, INDEX iBits) {
  // A height map excludes a picture and a gradient, and each message names the line that came
  // first. A fill and single rows may still be combined with it.
  if (p_iHeightsLine != 0) Fail("the texture already has heights (line %d)", (int)p_iHeightsLine);
  if (p_iPictureLine != 0) Fail("a height map has no picture (picture in line %d)", (int)p_iPictureLine);
  if (p_iGradientLine != 0) Fail("a height map has no gradient (gradient in line %d)", (int)p_iGradientLine);
  const INDEX iMax = iBits == 8 ? 0xFF : 0xFFFF;
  // Declarators are evaluated from left to right, so the first token goes to iFrom. The first
  // height may be the larger one, which gives a falling ramp.
  const INDEX iFrom = Int_t("the first height"), iTo = Int_t("the last height");
  if (iFrom < 0 || iFrom > iMax || iTo < 0 || iTo > iMax) {
    Fail("heights %d to %d are outside 0 to %d", (int)iFrom, (int)iTo, (int)iMax);
  }
  // Must come after both heights, as that is where the optional word stands. With 0 255 on 256
  // columns and no "down", each column's sample equals its number.
  td.td_bHeightsDown = TakeWord("down");
  td.td_iHeightBits = iBits;
  td.td_iHeightFrom = iFrom;
  td.td_iHeightTo = iTo;
  p_iHeightsLine = p_iLine;
}

// The texels of the picture, once; a picture that no longer reads is told and the texture keeps its fill.
static void DecodePicture(CAssetRegistry::Entry &e) {
  // The path is taken away before the read, so a failing picture is tried and reported once, not
  // on each request. A moved-from string may hold anything, hence the explicit clear.
  const std::string strPath = std::move(e.e_strPicturePath);
  e.e_strPicturePath.clear();
  PIX pixW = 0, pixH = 0;
  std::vector<UBYTE> aub;
  CTString strError;
  if (!PNG_Read(CTString(strPath), pixW, pixH, aub, strError)) {
    WarningMessage("%s: %s\n", e.e_strPictureLine.c_str(), strError.c_str());
    return;
  }
  CTextureData &td = *e.e_ptd;
  // Sized by what was decoded now. If the file has changed its size since it was described,
  // GetTexel sees a count that does not match and passes the picture over.
  td.td_acolPicture.resize((size_t)pixW * (size_t)pixH);
  for (size_t i = 0; i < td.td_acolPicture.size(); i++) {
    const UBYTE *pub = &aub[i * 4];
    // Four bytes per pixel in the order red, green, blue, alpha: 0x11, 0x22, 0x33, 0x44 become
    // 0x11223344.
    td.td_acolPicture[i] = ((COLOR)pub[0] << 24) | ((COLOR)pub[1] << 16) | ((COLOR)pub[2] << 8) | (COLOR)pub[3];
  }
}

// Without a size line the texture is the picture's size; with one the picture must be of that size. The
// rows of a gradient of their own are filled across the width now that it is known.
void Parser::EndTexture_t(CTextureData &td) {
  if (p_iPictureLine != 0) {
    if (!p_bSizeGiven) {
      td.td_iWidth = p_pixPictureWidth;
      td.td_iHeight = p_pixPictureHeight;
    } else if (td.td_iWidth != p_pixPictureWidth || td.td_iHeight != p_pixPictureHeight) {
      // The reader stands at the "end" line by now, so the error is moved back to the picture's
      // line.
      p_iLine = p_iPictureLine;
      Fail("picture \"%s\" is %d x %d, not the texture's size %d x %d", p_fnmPicture.c_str(), (int)p_pixPictureWidth,
           (int)p_pixPictureHeight, (int)td.td_iWidth, (int)td.td_iHeight);
    }
  }
  // A row's gradient rounds as the texture's own does: the same ramp on a texture of one row.
  for (const RowGradient &rg : p_argRowGradients) {
    // On 5 columns, a row from 0x000000FF to 0xFF0000FF gets the red bytes 0, 64, 128, 191 and
    // 255. The width must be final here, so this follows the picture's size.
    CTextureData tdRamp;
    tdRamp.td_iWidth = td.td_iWidth;
    tdRamp.td_iHeight = 1;
    tdRamp.td_bGradient = TRUE;
    tdRamp.td_colGradientFrom = rg.rg_colFrom;
    tdRamp.td_colGradientTo = rg.rg_colTo;
    std::vector<COLOR> &acol = td.td_aRows[rg.rg_iRow].second;
    acol.resize((size_t)td.td_iWidth);
    for (INDEX u = 0; u < td.td_iWidth; u++) acol[(size_t)u] = tdRamp.GetTexel(u, 0);
  }
  p_argRowGradients.clear();
}

// Works in three states: waiting for the version line, between descriptions, and inside one, when
// peOpen is set. Blank and comment lines are skipped in each of them but still counted. The first
// error ends the reading by a throw.
void Parser::Run_t() {
  std::shared_ptr<CAssetRegistry::Entry> peOpen;
  INDEX iOpenLine = 0;
  BOOL bVersion = FALSE;
  size_t iPos = 0;
  // The comparison includes the end of the text, so an empty text still counts as one empty line.
  // For "a\nb" the lines start at 0 and 2, and iPos = 4 ends the loop.
  while (iPos <= p_strText.size()) {
    size_t iEnd = p_strText.find('\n', iPos);
    if (iEnd == std::string::npos) iEnd = p_strText.size();
    std::string strLine = p_strText.substr(iPos, iEnd - iPos);
    iPos = iEnd + 1;
    // Without this the carriage return of a Windows line ending would fail in Tokenize_t as a
    // control character.
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    p_iLine++;
    Tokenize_t(strLine);
    if (AtEnd()) continue;
    std::string strKey = Word_t("a keyword");
    if (!bVersion) {
      if (strKey != "vorlund-assets") Fail("expected 'vorlund-assets 1' first, found '%s'", strKey.c_str());
      if (Int_t("the format version") != 1) Fail("only version 1 of the format is read");
      EndOfLine_t();
      bVersion = TRUE;
      continue;
    }
    if (peOpen == nullptr) {
      AssetKind ak;
      if (strKey == "model") ak = AK_MODEL;
      else if (strKey == "texture") ak = AK_TEXTURE;
      else if (strKey == "sound") ak = AK_SOUND;
      else if (strKey == "animation") ak = AK_ANIMATION;
      else if (strKey == "font") ak = AK_FONT;
      else if (strKey == "missing") ak = AK_MODEL;
      else Fail("expected model, texture, sound, animation, font or missing, found '%s'", strKey.c_str());
      CTFileName fnm = FileName_t("a file name");
      EndOfLine_t();
      std::string strKeyOf = KeyOf(fnm);
      auto itLine = p_mapLines.find(strKeyOf);
      // The test goes by key and ignores the kind, so one file cannot be both a model and a
      // texture, nor be described again in other letter case.
      if (itLine != p_mapLines.end()) Fail("\"%s\" is already described in line %d", fnm.c_str(), (int)itLine->second);
      p_mapLines[strKeyOf] = p_iLine;
      auto pe = std::make_shared<CAssetRegistry::Entry>();
      pe->e_ak = ak;
      pe->e_strWhere = FileLine(p_strName.c_str(), p_iLine);
      p_mapEntries[strKeyOf] = pe;
      // A missing entry has no record and no "end" line, so peOpen stays empty and the next line
      // must open a new description.
      if (strKey == "missing") {
        pe->e_bMissing = TRUE;
        continue;
      }
      switch (ak) {
        case AK_MODEL: pe->e_pmd = std::make_unique<CModelData>(); pe->e_pmd->ad_fnmName = fnm; break;
        case AK_TEXTURE: pe->e_ptd = std::make_unique<CTextureData>(); pe->e_ptd->ad_fnmName = fnm; break;
        case AK_SOUND: pe->e_psd = std::make_unique<CSoundData>(); pe->e_psd->sd_fnmName = fnm; break;
        case AK_ANIMATION: pe->e_pad = std::make_unique<CAnimData>(); pe->e_pad->ad_fnmName = fnm; break;
        case AK_FONT: pe->e_pfm = std::make_unique<CFontMetrics>(); pe->e_pfm->fm_fnmName = fnm; break;
      }
      peOpen = pe;
      iOpenLine = p_iLine;
      // Clears what the previous texture left behind; otherwise its picture or heights would be
      // checked against this one.
      p_bSizeGiven = FALSE;
      p_iPictureLine = 0;
      p_iHeightsLine = 0;
      p_iGradientLine = 0;
      p_argRowGradients.clear();
      continue;
    }
    if (strKey == "end") {
      EndOfLine_t();
      // Runs only once all lines are read, because a default box or computed bounds made earlier
      // would mix with boxes still to come.
      if (peOpen->e_pmd) peOpen->e_pmd->Complete();
      if (peOpen->e_ptd) EndTexture_t(*peOpen->e_ptd);
      peOpen = nullptr;
      continue;
    }
    Attribute_t(*peOpen, strKey);
    EndOfLine_t();
  }
  if (!bVersion) ThrowF_t("%s: empty; expected 'vorlund-assets 1'", p_strName.c_str());
  if (peOpen != nullptr) {
    // An unclosed description shows only at the end of the text, so the error points at the line
    // that opened it.
    p_iLine = iOpenLine;
    Fail("the description is not closed with 'end'");
  }
}

}  // namespace

CAssetRegistry::CAssetRegistry() = default;
CAssetRegistry::~CAssetRegistry() = default;

namespace {
// Sound and font records are read at once and never held.
bool IsHeld(const CAssetRegistry::Entry &e) {
  // Missing, sound and font entries leave pad null and count as not held, so they are not kept
  // once their map drops them.
  const CAnimData *pad = e.e_pad.get();
  if (e.e_pmd) pad = e.e_pmd.get();
  if (e.e_ptd) pad = e.e_ptd.get();
  return pad != nullptr && pad->ad_ahHolds.ah_ct > 0;
}
}  // namespace

// Empties a map without pulling records from under the objects that play them. Held entries change
// owner; clear frees the others unless something else shares them.
void CAssetRegistry::LetGo(std::map<std::string, std::shared_ptr<Entry>> &map) {
  for (auto &kv : map) {
    if (IsHeld(*kv.second)) ar_apLetGo.push_back(std::move(kv.second));
  }
  map.clear();
}

// The end of a hold frees nothing by itself. A record let go earlier is dropped here, at the next
// Put, Clear or fresh reading of the roots.
void CAssetRegistry::FreeUnheld() {
  std::erase_if(ar_apLetGo, [](const std::shared_ptr<Entry> &pe) { return !IsHeld(*pe); });
}

// Sets or replaces the entry of a key. The old entry is saved first if it is held, since the
// assignment would free it, and remembered lookups are dropped because they may point at it or at
// a lower-ranking entry.
void CAssetRegistry::Put(std::map<std::string, std::shared_ptr<Entry>> &map, const std::string &strKey,
                         std::shared_ptr<Entry> pe) {
  FreeUnheld();
  std::shared_ptr<Entry> &peSlot = map[strKey];
  if (peSlot != nullptr && IsHeld(*peSlot)) ar_apLetGo.push_back(std::move(peSlot));
  peSlot = std::move(pe);
  ForgetFound();
}

// The maps hold raw pointers that keep nothing alive, so they must be emptied before the next
// lookup once an entry may have gone.
void CAssetRegistry::ForgetFound() {
  for (auto &map : ar_amapFound) map.clear();
}

// Stores a copy with a hold count of zero, so later changes to the caller's model do not reach it.
// Gaps are filled on the copy, and the name given here replaces the one it came with.
void CAssetRegistry::RegisterModel(const CTFileName &fnm, const CModelData &md) {
  auto pe = std::make_shared<Entry>();
  pe->e_ak = AK_MODEL;
  pe->e_strWhere = "registered";
  pe->e_pmd = std::make_unique<CModelData>(md);
  pe->e_pmd->ad_fnmName = fnm;
  pe->e_pmd->Complete();
  Put(ar_mapRegistered, KeyOf(fnm), pe);
}

void CAssetRegistry::RegisterTexture(const CTFileName &fnm, const CTextureData &td) {
  auto pe = std::make_shared<Entry>();
  pe->e_ak = AK_TEXTURE;
  pe->e_strWhere = "registered";
  // The copy gets a serial of its own. Texels already in td_acolPicture come along, and with no
  // picture path set there is nothing to decode later.
  pe->e_ptd = std::make_unique<CTextureData>(td);
  pe->e_ptd->ad_fnmName = fnm;
  Put(ar_mapRegistered, KeyOf(fnm), pe);
}

void CAssetRegistry::RegisterSound(const CTFileName &fnm, FLOAT fLength) {
  auto pe = std::make_shared<Entry>();
  pe->e_ak = AK_SOUND;
  pe->e_strWhere = "registered";
  pe->e_psd = std::make_unique<CSoundData>();
  pe->e_psd->sd_fnmName = fnm;
  pe->e_psd->sd_fLength = fLength;
  Put(ar_mapRegistered, KeyOf(fnm), pe);
}

void CAssetRegistry::RegisterAnimation(const CTFileName &fnm, const CAnimData &ad) {
  auto pe = std::make_shared<Entry>();
  pe->e_ak = AK_ANIMATION;
  pe->e_strWhere = "registered";
  // Copies only the animation part, even when a model or texture is passed in.
  pe->e_pad = std::make_unique<CAnimData>(ad);
  pe->e_pad->ad_fnmName = fnm;
  Put(ar_mapRegistered, KeyOf(fnm), pe);
}

void CAssetRegistry::RegisterFont(const CTFileName &fnm, const CFontMetrics &fm) {
  auto pe = std::make_shared<Entry>();
  pe->e_ak = AK_FONT;
  pe->e_strWhere = "registered";
  pe->e_pfm = std::make_unique<CFontMetrics>(fm);
  pe->e_pfm->fm_fnmName = fnm;
  Put(ar_mapRegistered, KeyOf(fnm), pe);
}

// Overrides descriptions at the data roots as well. The entry's kind stays AK_MODEL, but Find_t
// tests the missing flag first, so requests of all kinds fail.
void CAssetRegistry::MarkMissing(const CTFileName &fnm) {
  auto pe = std::make_shared<Entry>();
  pe->e_bMissing = TRUE;
  pe->e_strWhere = "marked missing";
  Put(ar_mapRegistered, KeyOf(fnm), pe);
}

void CAssetRegistry::Parse_t(const CTString &strText, const CTString &strName) {
  Parser p(strText, strName, *_pFileSystem);
  // A bad text throws here, before the first Put, and leaves the registry as it was. Keys that
  // were registered before are replaced by the new entries.
  p.Run_t();
  for (auto &kv : p.p_mapEntries) Put(ar_mapRegistered, kv.first, kv.second);
}

static CTString ReadWhole_t(CTStream &strm) {
  std::string str(strm.GetStreamSize(), '\0');
  // An empty stream skips the read, and the parser then reports the text as empty.
  if (!str.empty()) strm.Read_t(str.data(), str.size());
  return CTString(std::move(str));
}

void CAssetRegistry::Load_t(const CTFileName &fnmRegistry) {
  CTFileStream strm;
  strm.Open_t(fnmRegistry);
  Parse_t(ReadWhole_t(strm), fnmRegistry);
}

// Returns to the state before any registration. The data roots are read again at the next lookup
// that finds no registered entry.
void CAssetRegistry::Clear() {
  FreeUnheld();
  LetGo(ar_mapRegistered);
  LetGo(ar_mapRoots);
  LetGo(ar_mapDefaults);
  ar_astrRootsRead.clear();
  ar_bRootsRead = FALSE;
  ForgetFound();
}

// A bad registry file at a data root is reported and left out; the others and the defaults still serve.
void CAssetRegistry::ReadRoots() {
  // The files are read again only when the list of roots differs or after Clear; an edited
  // Assets.txt alone is not noticed.
  if (ar_bRootsRead && ar_astrRootsRead == _pFileSystem->fs_astrRoots) return;
  FreeUnheld();
  LetGo(ar_mapRoots);
  ar_astrRootsRead = _pFileSystem->fs_astrRoots;
  ar_bRootsRead = TRUE;
  ForgetFound();
  for (const std::string &strRoot : ar_astrRootsRead) {
    // A file system with this single root makes both Assets.txt and the pictures it names resolve
    // below the same root, not in one that ranks earlier.
    CFileSystem fsOne;
    fsOne.SetDataRoot(strRoot.c_str());
    if (!fsOne.FileExists(CTFileName("Assets.txt"))) continue;
    try {
      CTFileStream strm;
      strm.OpenBelow_t(fsOne, CTFileName("Assets.txt"));
      Parser p(ReadWhole_t(strm), fsOne.ResolveExisting_t(CTFileName("Assets.txt")).c_str(), fsOne);
      // Entries are taken over only after the whole file has parsed, so a file with one bad line
      // contributes none of its descriptions.
      p.Run_t();
      for (auto &kv : p.p_mapEntries) {
        if (ar_mapRoots.count(kv.first) != 0) continue;  // an earlier root described it
        ar_mapRoots[kv.first] = kv.second;
      }
    } catch (const CEngineError &err) {
      WarningMessage("%s\n", err.what());
    }
  }
}

// Asks the sources in order of rank and makes a default when none knows the name, so it does not
// return null. The roots are read only when no registered entry answers.
CAssetRegistry::Entry *CAssetRegistry::FindByKey_t(const CTFileName &fnm, AssetKind ak) {
  CFileSystem::CheckName_t(fnm);
  std::string strKey = KeyOf(fnm);
  auto it = ar_mapRegistered.find(strKey);
  if (it != ar_mapRegistered.end()) return it->second.get();
  ReadRoots();
  auto itRoot = ar_mapRoots.find(strKey);
  if (itRoot != ar_mapRoots.end()) return itRoot->second.get();
  // The kind is part of the key, so one undescribed name can have a default model and a default
  // sound side by side. Indexing creates an empty slot that is filled just below.
  auto &peDefault = ar_mapDefaults[strKey + '|' + (char)('0' + ak)];
  if (peDefault == nullptr) {
    peDefault = MakeDefault(fnm, ak);
  }
  return peDefault.get();
}

CAssetRegistry::Entry &CAssetRegistry::Find_t(const CTFileName &fnm, AssetKind ak) {
  // A change of data roots can change any answer, so the remembered ones are dropped before they
  // are looked at.
  if (ar_astrFoundRoots != _pFileSystem->fs_astrRoots) {
    ForgetFound();
    ar_astrFoundRoots = _pFileSystem->fs_astrRoots;
  }
  // The kinds must be numbered without gaps from AK_MODEL for this to index the array.
  auto &mapFound = ar_amapFound[(size_t)(ak - AK_MODEL)];
  // Remembered by exact spelling, which spares repeated requests the name check and the building
  // of a key. Two spellings take two places here but lead to the same entry.
  auto itFound = mapFound.find(fnm.str_String);
  Entry *pe;
  if (itFound != mapFound.end()) {
    pe = itFound->second;
  } else {
    pe = FindByKey_t(fnm, ak);
    // FindByKey_t may have emptied mapFound through ReadRoots, so the answer is added afresh
    // instead of through itFound.
    mapFound.emplace(fnm.str_String, pe);
  }
  // Missing is tested before the kind, since a missing entry's kind is only a filler. A
  // description of another kind is an error as well; it does not fall back to a default.
  if (pe->e_bMissing) ThrowF_t("Cannot load \"%s\": the file is missing (%s)", fnm.c_str(), pe->e_strWhere.c_str());
  if (pe->e_ak != ak) {
    ThrowF_t("Cannot load \"%s\" as a %s: it is described as a %s (%s)", fnm.c_str(), KindName(ak),
             KindName(pe->e_ak), pe->e_strWhere.c_str());
  }
  return *pe;
}

// The registry keeps ownership. The pointer outlasts a new description or Clear only while a
// CAssetHold counts on the record.
CModelData *CAssetRegistry::ObtainModel_t(const CTFileName &fnm) { return Find_t(fnm, AK_MODEL).e_pmd.get(); }
CTextureData *CAssetRegistry::ObtainTexture_t(const CTFileName &fnm) {
  Entry &e = Find_t(fnm, AK_TEXTURE);
  // DecodePicture empties the path, so this runs for the first request only.
  if (!e.e_strPicturePath.empty()) DecodePicture(e);
  return e.e_ptd.get();
}
CSoundData *CAssetRegistry::ObtainSound_t(const CTFileName &fnm) { return Find_t(fnm, AK_SOUND).e_psd.get(); }
CAnimData *CAssetRegistry::ObtainAnimation_t(const CTFileName &fnm) { return Find_t(fnm, AK_ANIMATION).e_pad.get(); }
CFontMetrics *CAssetRegistry::ObtainFont_t(const CTFileName &fnm) { return Find_t(fnm, AK_FONT).e_pfm.get(); }

// ---- the string table of skeletal models

namespace {
// An ID is a position in st_astr, and st_map is the way back. Entries are not removed, so an ID
// keeps its meaning for the run.
struct StringTable {
  std::vector<CTString> st_astr;
  std::unordered_map<std::string, INDEX> st_map;
};
StringTable &TheStringTable() {
  // Built at the first call, so it can be used even while other static objects are being set up.
  static StringTable st;
  return st;
}
}  // namespace

// Gives known strings their old ID and new ones the next: "Hip", "Knee", "Hip" yield 0, 1, 0 in a
// fresh table. Letter case counts here, unlike in asset names.
INDEX kinro_GetIDFromStringTable(const CTString &strName) {
  StringTable &st = TheStringTable();
  auto it = st.st_map.find(strName.str_String);
  if (it != st.st_map.end()) return it->second;
  // Taken before the push, when the size equals the place the new string will get.
  INDEX iID = (INDEX)st.st_astr.size();
  st.st_astr.push_back(strName);
  st.st_map[strName.str_String] = iID;
  return iID;
}

CTString kinro_GetStringFromTable(INDEX iID) {
  StringTable &st = TheStringTable();
  // An ID that was not given out yields an empty string instead of an error.
  if (iID < 0 || (size_t)iID >= st.st_astr.size()) return CTString();
  return st.st_astr[(size_t)iID];
}
