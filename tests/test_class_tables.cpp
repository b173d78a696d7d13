// The state and property tables that levels and saves rely on, held against the class descriptions:
// saves keep state IDs and levels keep properties by ID and type, so a wrong row breaks them.
#include "Harness.h"
#include <Vorlund/Enemies/Roster/Eyeman.h>
#include <iterator>
#include <ostream>

namespace {

struct TableCase {
  const char *strName;
  friend void PrintTo(const TableCase &c, std::ostream *os) { *os << c.strName; }
  const char *strClass;  // exported from the module (tests replace some class files by stand-ins)
  std::vector<SLONG> aslStates;     // states the class has
  std::vector<SLONG> aslNotStates;  // IDs that are not its states (codes of its events, others' states)
};

class ClassTableTest : public EngineTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ClassTableTest, StatesAreTheDescribedOnes) {
  const TableCase &c = GetParam();
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", c.strClass);
  for (SLONG sl : c.aslStates) EXPECT_NE(pdec->HandlerEntryForState(sl), nullptr) << std::hex << sl;
  for (SLONG sl : c.aslNotStates) EXPECT_EQ(pdec->HandlerEntryForState(sl), nullptr) << std::hex << sl;
}

INSTANTIATE_TEST_SUITE_P(
    Placeholders, ClassTableTest,
    ::testing::Values(
        // 0x00650000 is the code of its event EHit; its states are 1 and 0x00650002 onwards.
        TableCase{"MovingBrush", "CMovingBrush", {1, 0x00650002, 0x00650008, 0x00650013, 0x00650016, 0x00650017},
                  {0x00650000, 0x00650001}},
        // 0x01960000 is the code of its event EAnimatorInit; the reminder's procedure, Main's wait and its end.
        TableCase{"PlayerAnimator", "CPlayerAnimator", {1, 0x01960001, 0x01960002, 0x01960003}, {0x01960000}}),
    [](const ::testing::TestParamInfo<TableCase> &info) { return std::string(info.param.strName); });

INSTANTIATE_TEST_SUITE_P(
    Effects, ClassTableTest,
    ::testing::Values(
        // 0x025A0000 is the code of its event ESpawnDebris: the flight, then the fade's three steps.
        TableCase{"Debris", "CDebris", {1, 0x025A0001, 0x025A0002, 0x025A0003, 0x025A0004}, {0x025A0000, 0x025A0005}}),
    [](const ::testing::TestParamInfo<TableCase> &info) { return std::string(info.param.strName); });

INSTANTIATE_TEST_SUITE_P(
    LevelLogic, ClassTableTest,
    ::testing::Values(
        TableCase{"MessageHolder", "CMessageHolder", {1, 0x00E20000, 0x00E20001}, {}},
        TableCase{"VoiceHolder", "CVoiceHolder", {1, 0x00E70000, 0x00E70001}, {}},
        // 0x00E80004 is the loop's exit, kept though the loop only ever returns.
        TableCase{"Counter", "CCounter", {1, 0x00E80000, 0x00E80001, 0x00E80002, 0x00E80003, 0x00E80004, 0x00E80005,
                                          0x00E80006, 0x00E80007, 0x00E80008}, {}},
        // The ON and OFF procedures with their waits and ends, and the two loops with theirs.
        TableCase{"Switch", "CSwitch", {1, 0x00D10000, 0x00D10001, 0x00D10002, 0x00D10003, 0x00D10004, 0x00D10005,
                                        0x00D10006, 0x00D10007, 0x00D10008, 0x00D10009, 0x00D1000A, 0x00D1000B}, {}}),
    [](const ::testing::TestParamInfo<TableCase> &info) { return std::string(info.param.strName); });

// State 1 overrides the base's Main only where the class's table says so: the headman's names the
// framework's, the jex's and the woman's name none.
TEST_F(ClassTableTest, MainNamesABaseStateOnlyWhereItsClassGivesOne) {
  const struct {
    const char *strClass;
    SLONG slBaseState;
  } aCases[] = {{"CJex", -1}, {"CWoman", -1}, {"CHeadman", CEnemyBase::stMain}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strClass);
    const CEventHandlerEntry *pehe = _pClassLibrary->FindClass_t("Vorlund", c.strClass)->HandlerEntryForState(1);
    ASSERT_NE(pehe, nullptr);
    EXPECT_EQ(pehe->ehe_slBaseState, c.slBaseState);
  }
}

// The eyeman's components stand in its class's own order, which puts the lava texture (n 5) before the
// effect class (n 4).
TEST_F(ClassTableTest, EyemanComponentsStandInItsClassOrder) {
  const SLONG aslOrder[] = {CEyeman::CLASS_BASE,       CEyeman::MODEL_EYEMAN, CEyeman::TEXTURE_SOLDIER,
                            CEyeman::TEXTURE_SERGEANT, CEyeman::TEXTURE_LAVA, CEyeman::CLASS_BASIC_EFFECT,
                            CEyeman::SOUND_IDLE,       CEyeman::SOUND_SIGHT,  CEyeman::SOUND_WOUND,
                            CEyeman::SOUND_BITE,       CEyeman::SOUND_PUNCH,  CEyeman::SOUND_DEATH,
                            CEyeman::SOUND_MUMBLE};
  const CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CEyeman");
  ASSERT_EQ(pdec->dec_ctComponents, (INDEX)std::size(aslOrder));
  for (size_t i = 0; i < std::size(aslOrder); i++) EXPECT_EQ(pdec->dec_aecComponents[i].ec_slID, (ULONG)aslOrder[i]) << i;
}

TEST_F(ClassTableTest, PlayerViewKeepsItsViewTypeAsAnIndex) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CPlayerView");
  const CEntityProperty *pep = pdec->PropertyForID((403u << 8) + 2);
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(pep->ep_eptType, CEntityProperty::EPT_INDEX);
  EXPECT_EQ(pep->ep_pepetEnumType, nullptr);
}

}  // namespace
