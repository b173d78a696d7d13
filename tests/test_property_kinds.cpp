// The table of property kinds: every kind a level gives keeps its value through a save, every row has a
// stand-in property that the persistence tests save, load and copy, and a class unit refuses a member
// whose type does not fit its kind.
#include "Harness.h"
#include <Engine/Entities/PropertyText.h>
#include <Vorlund/Common/ClassUnit.h>
#include <set>

namespace {

enum WordEnum : ULONG { WE_ONE = 1 };
enum WideEnum : SQUAD { WIDE_ONE = 1 };

#define VL_KIND_BINDS_ITS_TYPE(kind, code, type, form, levelName, text) \
  static_assert(vl::KindFits<code, PropertyKind<code>::Type>(), #kind " does not bind the type it holds");
ENGINE_PROPERTY_KINDS(VL_KIND_BINDS_ITS_TYPE)
#undef VL_KIND_BINDS_ITS_TYPE
static_assert(!vl::KindFits<CEntityProperty::EPT_FLOAT, INDEX>());
static_assert(!vl::KindFits<CEntityProperty::EPT_INDEX, FLOAT>());
static_assert(!vl::KindFits<CEntityProperty::EPT_BOOL, ULONG>());
static_assert(!vl::KindFits<CEntityProperty::EPT_STRING, CTFileName>());
static_assert(!vl::KindFits<CEntityProperty::EPT_FILENAME, CTString>());
static_assert(!vl::KindFits<CEntityProperty::EPT_ENTITYPTR, CEntity *>());
static_assert(!vl::KindFits<CEntityProperty::EPT_ANGLE3D, CPlacement3D>());
// Enumerations and flag words take any 32-bit enumeration or whole number, and nothing else.
static_assert(vl::KindFits<CEntityProperty::EPT_ENUM, WordEnum>() && vl::KindFits<CEntityProperty::EPT_FLAGS, INDEX>());
static_assert(!vl::KindFits<CEntityProperty::EPT_ENUM, WideEnum>() && !vl::KindFits<CEntityProperty::EPT_FLAGS, FLOAT>());

class PropertyKinds : public EngineTest {};

// One property of the level probe per kind a level may set, with a value away from its default.
struct KindCase {
  const char *kc_strProperty;
  const char *kc_strValue;
};
const KindCase _akc[] = {
    {"Surface", "\"Rock \""},
    {"Active", "true"},
    {"Wait", "0.25"},
    {"Color", "0x11223344"},
    {"Name", "\"Round\""},
    {"Range", "12.5"},
    {"Target", "@\"Other\""},
    {"Model file", "\"Models/Probe.mdl\""},
    {"Count", "-3"},
    {"Animation", "0x10"},
    {"Illumination", "4"},
    {"Area box", "(1, 2, 3)-(-1, -2.5, -3)"},
    {"Angle", "45"},
    {"Offset", "(1.5, -2, 3e2)"},
    {"Direction", "(90, -10, 0)"},
    {"World", "\"Levels\\Next.lvl\""},
    {"Message", "\"Say \"\"hi\"\"\""},
    {"Bits", "0x80000001"},
};

template <class T> bool Same(const T &a, const T &b) { return a == b; }
bool Same(const FLOATaabbox3D &a, const FLOATaabbox3D &b) { return a.minvect == b.minvect && a.maxvect == b.maxvect; }
// Entities of two worlds: pointers are the same when they name entities of the same name.
bool Same(const CEntityPointer &a, const CEntityPointer &b) {
  if (a.ep_pen == nullptr || b.ep_pen == nullptr) return a.ep_pen == b.ep_pen;
  return a->GetName() == b->GetName();
}
bool SameValue(CEntity &enA, CEntity &enB, const CEntityProperty &ep) {
  bool bSame = false;
  VisitKind(ep.ep_eptType, [&]<class K>(K) {
    if constexpr (K::Form != LevelForm::NONE) {
      bSame = Same(enA.PropertyValue<typename K::Type>(&ep), enB.PropertyValue<typename K::Type>(&ep));
    }
  });
  return bSame;
}

TEST_F(PropertyKinds, WhatALevelSetsOfEveryKindComesBackFromASave) {
  std::string strLevel = "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n";
  for (const KindCase &kc : _akc) strLevel += std::string("  \"") + kc.kc_strProperty + "\" = " + kc.kc_strValue + "\n";
  strLevel += "end\nentity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Other\"\nend\n";
  ParseLevel_t(*m_pwo, strLevel.c_str(), "Levels\\Kinds.lvl");
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  // The same level again beside what was loaded, to compare with.
  ParseLevel_t(*m_pwo, strLevel.c_str(), "Levels\\Kinds.lvl");
  ASSERT_EQ(m_pwo->EntityCount(), 4);
  CEntity *penLoaded = m_pwo->EntityFromID(1);
  CEntity *penLevel = m_pwo->EntityFromID(3);
  CEntity *penOther = m_pwo->EntityFromID(4);
  ASSERT_TRUE(penLoaded != nullptr && penLevel != nullptr && penOther != nullptr);

  std::set<ULONG> setCovered;
  for (const KindCase &kc : _akc) {
    SCOPED_TRACE(kc.kc_strProperty);
    const CEntityProperty *pep = penLevel->PropertyForName(kc.kc_strProperty);
    ASSERT_NE(pep, nullptr);
    setCovered.insert(pep->ep_eptType);
    EXPECT_FALSE(SameValue(*penLevel, *penOther, *pep)) << "the level leaves the default";
    EXPECT_TRUE(SameValue(*penLevel, *penLoaded, *pep));
  }
  for (const PropertyKindRow &pkr : _apkrPropertyKinds) {
    if (pkr.pkr_lfForm != LevelForm::NONE) {
      EXPECT_TRUE(setCovered.count(pkr.pkr_ulCode)) << pkr.pkr_strName << " has no case";
    }
  }
}

// The persistence tests save, load and copy the stand-in with every kind; a new row needs its property.
TEST_F(PropertyKinds, TheStandInOfEveryKindHasAPropertyOfEveryRow) {
  const CDLLEntityClass *pdec = Create("Classes\\TestAllKinds.ecl")->GetClass();
  for (const PropertyKindRow &pkr : _apkrPropertyKinds) {
    bool bFound = false;
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) bFound = bFound || pdec->dec_aepProperties[i].ep_eptType == pkr.pkr_ulCode;
    EXPECT_TRUE(bFound) << pkr.pkr_strName;
  }
}

// Writes a value as a sketch: s for a scalar, [..] for a list, {key ..} for a record.
class SketchWriter : public CValueWriter {
public:
  std::string sw_str;
  INDEX sw_ctOpen = 0;
  void Null() override { sw_str += "s"; }
  void Truth(BOOL) override { sw_str += "s"; }
  void Whole(SQUAD) override { sw_str += "s"; }
  void HexWord(ULONG) override { sw_str += "s"; }
  void Text(const char *) override { sw_str += "s"; }
  void Named(SQUAD, const char *) override { sw_str += "s"; }
  void Entity(ULONG, const char *) override { sw_str += "s"; }
  void BeginList() override { sw_str += "["; sw_ctOpen++; }
  void EndList() override { sw_str += "]"; sw_ctOpen--; }
  void BeginRecord() override { sw_str += "{"; sw_ctOpen++; }
  void Key(const char *strKey) override { sw_str += std::string(strKey) + " "; }
  void EndRecord() override { sw_str += "}"; sw_ctOpen--; }

protected:
  void NumberText(const char *, BOOL) override { sw_str += "s"; }
};

// The table's text column writes one whole value of every row; a kind no row has writes nothing.
TEST_F(PropertyKinds, EveryRowWritesOneWholeValue) {
  CEntity *pen = Create("Classes\\TestAllKinds.ecl");
  const CDLLEntityClass *pdec = pen->GetClass();
  for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
    const CEntityProperty &ep = pdec->dec_aepProperties[i];
    SCOPED_TRACE(ep.ep_strMember);
    SketchWriter sw;
    EXPECT_TRUE(WritePropertyValue(sw, *pen, ep));
    EXPECT_EQ(sw.sw_ctOpen, 0) << sw.sw_str;
    EXPECT_TRUE(sw.sw_str == "s" || sw.sw_str.front() == '[' || sw.sw_str.front() == '{') << sw.sw_str;
  }
  SketchWriter sw;
  sw.Number(0.1f);
  CEntityProperty epUnknown = pdec->dec_aepProperties[0];
  epUnknown.ep_eptType = (CEntityProperty::PropertyType)16;
  EXPECT_FALSE(WritePropertyValue(sw, *pen, epUnknown));
  EXPECT_EQ(sw.sw_str, "s");
  const CEntityProperty *pepPlacement = pdec->PropertyForID((9010u << 8) + 18);
  ASSERT_NE(pepPlacement, nullptr);
  SketchWriter swPlacement;
  WritePropertyValue(swPlacement, *pen, *pepPlacement);
  EXPECT_EQ(swPlacement.sw_str, "{position [sss]angles [sss]}");
}

// A row keeps its member's name, an array's element with its index: the only name a hidden one has.
TEST_F(PropertyKinds, ARowKnowsItsMembersName) {
  const CDLLEntityClass *pdec = Create("Classes\\TestAllKinds.ecl")->GetClass();
  EXPECT_STREQ(pdec->PropertyForName("Float")->ep_strMember, "m_fFloat");
  EXPECT_STREQ(pdec->PropertyForID((9010u << 8) + 23)->ep_strMember, "m_qRotation");
  const CDLLEntityClass *pdecWorld = Create("Classes\\WorldBase.ecl")->GetClass();
  const CEntityProperty *pep = pdecWorld->PropertyForName("Gravity 3");
  ASSERT_NE(pep, nullptr);
  EXPECT_STREQ(pep->ep_strMember, "m_apenGravity[3]");
}

}  // namespace
