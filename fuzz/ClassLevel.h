#pragma once
// Levels made from the module's own class tables: the fuzz input picks classes among the module's
// exported class records and values for their properties by kind, so every class meets values of every
// type a level can give. The level is written as text and read like any other.
#include <Engine/Engine.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Inputs that start with this byte are read as choices, not as level text.
constexpr uint8_t CLASS_LEVEL_MARK = 0x01;

class CClassLevelBuilder {
public:
  explicit CClassLevelBuilder(const std::vector<CDLLEntityClass *> &apdec) : clb_apdec(apdec) {}

  std::string Build(const uint8_t *pub, size_t size) {
    clb_pub = pub;
    clb_size = size;
    clb_i = 0;
    std::string str = "vorlund-level 1\nworld \"Classes\"\n";
    if (Bit()) str += "entity class CWorldBase library Vorlund\n  box (-64, -1, -64)-(64, 0, 64)\nend\n";
    // The classes first, so that a pointer of any entity may name any other that has a name.
    std::vector<const CDLLEntityClass *> apdec;
    clb_astrNames.clear();
    for (INDEX ct = 1 + Byte() % 6; ct > 0 && !clb_apdec.empty(); ct--) {
      apdec.push_back(clb_apdec[Word() % clb_apdec.size()]);
      if (apdec.back()->PropertyForName("Name") != nullptr) clb_astrNames.push_back("E" + std::to_string(apdec.size()));
    }
    INDEX iNamed = 0;
    for (const CDLLEntityClass *pdec : apdec) {
      str += "entity class " + ExportName(pdec) + " library Vorlund\n";
      if (pdec->PropertyForName("Name") != nullptr) str += "  \"Name\" = \"" + clb_astrNames[iNamed++] + "\"\n";
      for (const CDLLEntityClass *pdecChain = pdec; pdecChain != nullptr; pdecChain = pdecChain->dec_pdecBase) {
        for (INDEX iProperty = 0; iProperty < pdecChain->dec_ctProperties; iProperty++) {
          const CEntityProperty &ep = pdecChain->dec_aepProperties[iProperty];
          if (ep.ep_strName == nullptr || ep.ep_strName[0] == 0 || strcmp(ep.ep_strName, "Name") == 0) continue;
          if (!Bit()) continue;
          const std::string strValue = Value(ep);
          // A name that a base declares again is set once, in the most derived class.
          if (!strValue.empty() && pdec->PropertyForName(ep.ep_strName) == &ep) {
            str += "  \"" + Quoted(ep.ep_strName) + "\" = " + strValue + "\n";
          }
        }
      }
      str += "  at (" + Float(8) + ", " + Float(4) + ", " + Float(8) + ") (" + Float(360) + ", " + Float(90) + ", " +
             Float(180) + ")\n";
      if (Bit()) str += "  box (" + Float(4) + ", -1, " + Float(4) + ")-(" + Float(4) + ", 1, " + Float(4) + ")\n";
      str += "end\n";
    }
    return str;
  }

private:
  const std::vector<CDLLEntityClass *> &clb_apdec;
  const uint8_t *clb_pub = nullptr;
  size_t clb_size = 0;
  size_t clb_i = 0;
  std::vector<std::string> clb_astrNames;  // of the entities that have a "Name"

  uint8_t Byte() { return clb_i < clb_size ? clb_pub[clb_i++] : 0; }
  bool Bit() { return (Byte() & 1) != 0; }
  uint32_t Word() { return (uint32_t)Byte() | ((uint32_t)Byte() << 8); }
  uint32_t Long() { return Word() | (Word() << 16); }

  static std::string ExportName(const CDLLEntityClass *pdec) {
    return _pClassLibrary->RuntimeOf(const_cast<CDLLEntityClass *>(pdec))->cr_strExportName;
  }
  static std::string Quoted(const char *str) {
    std::string strOut;
    for (const char *pch = str; *pch != 0; pch++) strOut += *pch == '"' ? std::string("\"\"") : std::string(1, *pch);
    return strOut;
  }
  // A number of the range the byte picks, or one of the values that border cases are made of.
  std::string Float(float fScale) {
    static const float afEdges[] = {0.0f, 1.0f, -1.0f, 0.5f, 0.05f, 1e-6f, 100.0f, 1e6f, -1e6f, 3e38f, -3e38f, 1e-38f};
    const uint8_t ub = Byte();
    float f;
    if (ub < 32) {
      f = afEdges[ub % (sizeof(afEdges) / sizeof(afEdges[0]))];
    } else if (ub < 48) {
      uint32_t ul = Long();
      memcpy(&f, &ul, sizeof(f));
      if (!std::isfinite(f)) f = 0.0f;
    } else {
      f = ((float)Word() / 65535.0f * 2.0f - 1.0f) * fScale;
    }
    char buf[32];
    snprintf(buf, sizeof(buf), "%.9g", (double)f);
    return buf;
  }
  std::string Int() {
    static const long long allEdges[] = {0, 1, -1, 2, 3, 7, 16, 255, 256, 65535, 0x7FFFFFFF, -0x7FFFFFFFLL - 1};
    const uint8_t ub = Byte();
    if (ub < 128) return std::to_string(allEdges[ub % (sizeof(allEdges) / sizeof(allEdges[0]))]);
    return std::to_string((int32_t)Long());
  }
  std::string Hex() {
    char buf[16];
    snprintf(buf, sizeof(buf), "0x%08X", (unsigned)Long());
    return buf;
  }
  std::string Vector(float fScale) { return "(" + Float(fScale) + ", " + Float(fScale) + ", " + Float(fScale) + ")"; }
  // Printable text without line ends; names of the level's entities now and then.
  std::string Text() {
    if (!clb_astrNames.empty() && Bit()) return "\"" + clb_astrNames[Byte() % clb_astrNames.size()] + "\"";
    std::string str;
    for (INDEX ct = Byte() % 24; ct > 0; ct--) {
      const char ch = (char)(' ' + Byte() % 95);
      str += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    }
    return "\"" + str + "\"";
  }
  std::string FileName() {
    static const char *astrFiles[] = {"",
                                      "Models\\Editor\\Axis.mdl",
                                      "Models\\Player\\Player.mdl",
                                      "Sounds\\Misc\\Click.wav",
                                      "Textures\\Effects\\Ramp.tex",
                                      "Animations\\Pulse.ani",
                                      "Levels\\Demo.lvl",
                                      "Classes\\Reminder.ecl",
                                      "Data\\Messages\\Statistics\\Statistics.txt",
                                      "Models\\Broken.mdl",
                                      "Missing\\Nowhere.mdl"};
    return "\"" + std::string(astrFiles[Byte() % (sizeof(astrFiles) / sizeof(astrFiles[0]))]) + "\"";
  }

  // Text for one property's value; empty for a kind no level gives.
  std::string Value(const CEntityProperty &ep) {
    switch (ep.ep_eptType) {
      case CEntityProperty::EPT_ENUM: {
        const CEntityPropertyEnumType *pepet = ep.ep_pepetEnumType;
        if (pepet == nullptr || pepet->epet_ctValues == 0 || Byte() < 16) return Int();
        const CEntityPropertyEnumValue &epev = pepet->epet_aepevValues[Byte() % pepet->epet_ctValues];
        if (epev.epev_strName == nullptr || epev.epev_strName[0] == 0) return std::to_string(epev.epev_iValue);
        return "\"" + Quoted(epev.epev_strName) + "\"";
      }
      case CEntityProperty::EPT_BOOL: return Bit() ? "true" : "false";
      case CEntityProperty::EPT_FLOAT:
      case CEntityProperty::EPT_RANGE: return Float(64);
      case CEntityProperty::EPT_ANGLE: return Float(360);
      case CEntityProperty::EPT_COLOR:
      case CEntityProperty::EPT_FLAGS: return Hex();
      case CEntityProperty::EPT_STRING:
      case CEntityProperty::EPT_STRINGTRANS: return Text();
      case CEntityProperty::EPT_ENTITYPTR: {
        const uint8_t ub = Byte();
        if (ub < 32 || clb_astrNames.empty()) return "none";
        return "@\"" + clb_astrNames[ub % clb_astrNames.size()] + "\"";
      }
      case CEntityProperty::EPT_FILENAME:
      case CEntityProperty::EPT_FILENAMENODEP: return FileName();
      case CEntityProperty::EPT_INDEX:
      case CEntityProperty::EPT_ANIMATION:
      case CEntityProperty::EPT_ILLUMINATIONTYPE: return Int();
      case CEntityProperty::EPT_FLOATAABBOX3D: return Vector(16) + "-" + Vector(16);
      case CEntityProperty::EPT_FLOAT3D: return Vector(16);
      case CEntityProperty::EPT_ANGLE3D: return Vector(360);
      default: return "";
    }
  }
};

// The module's class records, in the order of their exported names.
inline std::vector<CDLLEntityClass *> ModuleClasses() {
  std::vector<CDLLEntityClass *> apdec;
  for (const std::string &strName : _pClassLibrary->ListExports_t("Vorlund", "_DLLClass")) {
    apdec.push_back(_pClassLibrary->FindClass_t("Vorlund", strName));
  }
  return apdec;
}
