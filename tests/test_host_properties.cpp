// The host finds what it reads of the module's entities by name in their class records: a property by
// the name its record shows, in the scope the printer asks for, of the kind it reads it as; a property
// that is not there is told once and read as nothing, never as another one.
#include "Harness.h"
#include <Game/ClassProperty.h>
#include <Vorlund/Common/ClassNames.h>
#include <ostream>

namespace {

struct LookupCase {
  const char *strName;
  friend void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.strName; }
  const char *strClassFile;
  const char *strClass;
  const char *strProperty;
  ULONG ulKind;
  PropertyScope ps = PropertyScope::CLASS;
  const char *strMember = nullptr;  // the member of the row found; nullptr for none
  const char *strTold = "";         // what stderr says of it
};

const LookupCase _alcLookups[] = {
    {.strName = "HiddenByItsMember", .strClassFile = "Classes\\Mine.ecl", .strClass = vl::names::Mine,
     .strProperty = "m_tmExploded", .ulKind = CEntityProperty::EPT_FLOAT, .strMember = "m_tmExploded"},
    {.strName = "ShownByItsEditorName", .strClassFile = "Classes\\Mine.ecl", .strClass = vl::names::Mine,
     .strProperty = "Sense Range", .ulKind = CEntityProperty::EPT_RANGE, .strMember = "m_fSenseRange"},
    {.strName = "ShownNotByItsMember", .strClassFile = "Classes\\Mine.ecl", .strClass = vl::names::Mine,
     .strProperty = "m_fSenseRange", .ulKind = CEntityProperty::EPT_RANGE,
     .strTold = "vorlund: warning: CMine, a \"Mine\", has no RANGE property \"m_fSenseRange\": the lines that read it are left out\n"},
    {.strName = "OfAnotherKind", .strClassFile = "Classes\\Mine.ecl", .strClass = vl::names::Mine,
     .strProperty = "m_tmExploded", .ulKind = CEntityProperty::EPT_BOOL,
     .strTold = "vorlund: warning: CMine, a \"Mine\", has no BOOL property \"m_tmExploded\" (only a FLOAT of that name): "
                "the lines that read it are left out\n"},
    {.strName = "Missing", .strClassFile = "Classes\\Mine.ecl", .strClass = vl::names::Mine,
     .strProperty = "m_tmNever", .ulKind = CEntityProperty::EPT_FLOAT,
     .strTold = "vorlund: warning: CMine, a \"Mine\", has no FLOAT property \"m_tmNever\": the lines that read it are left out\n"},
    {.strName = "OfAnotherClass", .strClassFile = "Classes\\Mine.ecl", .strClass = vl::names::Switch,
     .strProperty = "m_bSwitchON", .ulKind = CEntityProperty::EPT_BOOL},
    {.strName = "InABaseOfTheClassName", .strClassFile = "Classes\\Grunt.ecl", .strClass = vl::names::EnemyBase,
     .strProperty = "Marker", .ulKind = CEntityProperty::EPT_ENTITYPTR, .strMember = "m_penMarker"},
    // The weapons stand-in takes the weapons' name and derives their class, but keeps no table of theirs.
    {.strName = "DerivedUnderTheClassName", .strClassFile = "Classes\\PlayerWeapons.ecl", .strClass = vl::names::PlayerWeapons,
     .strProperty = "m_iCurrentWeapon", .ulKind = CEntityProperty::EPT_ENUM, .strMember = "m_iCurrentWeapon"},
    {.strName = "NotInItsOwnTable", .strClassFile = "Classes\\PlayerWeapons.ecl", .strClass = vl::names::PlayerWeapons,
     .strProperty = "m_iCurrentWeapon", .ulKind = CEntityProperty::EPT_ENUM, .ps = PropertyScope::OWN,
     .strTold = "vorlund: warning: CPlayerWeaponsStandin, a \"Player Weapons\", has no ENUM property \"m_iCurrentWeapon\" of its own: "
                "the lines that read it are left out\n"},
    {.strName = "InItsOwnTable", .strClassFile = "Classes\\ModulePlayerWeapons.ecl", .strClass = vl::names::PlayerWeapons,
     .strProperty = "m_iCurrentWeapon", .ulKind = CEntityProperty::EPT_ENUM, .ps = PropertyScope::OWN, .strMember = "m_iCurrentWeapon"},
    // The second weapons class renumbers the first's table as its own.
    {.strName = "InTheSecondWeaponsOwnTable", .strClassFile = "Classes\\PlayerWeapons2.ecl", .strClass = vl::names::PlayerWeapons,
     .strProperty = "m_tmTargetTextUntil", .ulKind = CEntityProperty::EPT_FLOAT, .ps = PropertyScope::OWN,
     .strMember = "m_tmTargetTextUntil"},
};

class HostPropertyTest : public EngineTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(HostPropertyTest, APropertyIsFoundByTheNameItsRecordShowsOrToldMissingOnce) {
  const LookupCase &lc = GetParam();
  const CEntity *pen = Create(lc.strClassFile);
  ::testing::internal::CaptureStderr();
  const CEntityProperty *pep = FindClassProperty(pen, lc.strClass, lc.strProperty, lc.ulKind, lc.ps);
  // Asked again, it is not told again.
  const CEntityProperty *pepAgain = FindClassProperty(pen, lc.strClass, lc.strProperty, lc.ulKind, lc.ps);
  const std::string strTold = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(pepAgain, pep);
  EXPECT_EQ(strTold, lc.strTold);
  if (lc.strMember == nullptr) {
    EXPECT_EQ(pep, nullptr) << pep->ep_strMember;
    return;
  }
  ASSERT_NE(pep, nullptr);
  EXPECT_STREQ(pep->ep_strMember, lc.strMember);
  EXPECT_EQ(pep->ep_eptType, lc.ulKind);
}

INSTANTIATE_TEST_SUITE_P(Lookups, HostPropertyTest, ::testing::ValuesIn(_alcLookups),
                         [](const auto &info) { return std::string(info.param.strName); });

using HostPropertyValueTest = EngineTest;

// A printer's property reads each entity's own value, and nothing of an entity whose class lacks it.
TEST_F(HostPropertyValueTest, APrintersPropertyReadsTheEntitysValueOrNothing) {
  CEntity *penMine = Create("Classes\\Mine.ecl");
  CEntity *penOther = Create("Classes\\Mine.ecl");
  const FloatProperty cpExploded(vl::names::Mine, "m_tmExploded");
  penMine->PropertyValue<FLOAT>(cpExploded.Row(penMine)) = 2.5f;
  ASSERT_NE(cpExploded.Of(penMine), nullptr);
  EXPECT_EQ(*cpExploded.Of(penMine), 2.5f);
  EXPECT_EQ(*cpExploded.Of(penOther), 0.0f);
  EXPECT_EQ(cpExploded.Offset(penMine), cpExploded.Offset(penOther));
  const FloatProperty cpOfSwitch(vl::names::Switch, "m_tmExploded");
  EXPECT_EQ(cpOfSwitch.Of(penMine), nullptr);
  EXPECT_EQ(cpOfSwitch.Offset(penMine), -1);
  EXPECT_EQ(cpExploded.Of(nullptr), nullptr);
}

}  // namespace
