// Items a player touches: health and armour up to the tops of the difficulty, power-up times, keys,
// message items, what is handed on to the weapons, the pick-up text of the HUD, and the body record.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/ItemEvents.h>
#include <cfloat>
#include <climits>
#include <string>

namespace {

// Each test builds an event by hand and passes it straight to the joined player, so no item entity
// has to be placed or touched. The answer to Offer and the player's fields can be checked at once
// in the same tick. Where an effect travels as an event of its own, the test lets some ticks pass
// and then reads the recorder.
class PlayerItemsTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  // The three ticks after the join let the player start up. Tests below use m_penPlayerWeapons
  // without waiting any further.
  void SetUp() override {
    PlayerTest::SetUp();
    m_ppl = Join();
    Ticks(3);
  }
  // Offered as an item does, through the engine's virtual.
  BOOL Offer(const CEntityEvent &ee) { return static_cast<CEntity *>(m_ppl)->ReceiveItem(ee); }
  static EHealth Health(FLOAT fAmount, BOOL bOverTop = FALSE) {
    EHealth e;
    e.fAmount = fAmount;
    e.bOverTop = bOverTop;
    return e;
  }
  static EArmor Armor(FLOAT fAmount, BOOL bOverTop = FALSE) {
    EArmor e;
    e.fAmount = fAmount;
    e.bOverTop = bOverTop;
    return e;
  }
  // The kind comes in as a plain INDEX and is cast without a check, so that tests can also offer
  // kinds outside the enumeration, such as -1 or 35.
  static EKey Key(INDEX iKind) {
    EKey e;
    e.eKeyType = (KeyItemType)iKind;
    return e;
  }
  static EPowerUp PowerUp(INDEX iKind) {
    EPowerUp e;
    e.ePowerUpType = (PowerUpItemType)iKind;
    return e;
  }
  // Cast to FLOAT like the player's time fields. An expected time holds only if no tick runs
  // between the offer and this call.
  FLOAT Now() const { return (FLOAT)_pTimer->CurrentTick(); }
  // Counts only events recorded from iFrom on, with this code and addressed to this player. The
  // caller takes the size of the recorder's list before the action, which keeps start-up events
  // out of the count.
  INDEX EventsTo(size_t iFrom, SLONG slCode) const {
    INDEX ct = 0;
    const auto &ae = _pRecorder->rec_aeEvents;
    for (size_t i = iFrom; i < ae.size(); i++) {
      if (ae[i].slCode == slCode && ae[i].slReceiver == (SLONG)m_ppl->en_ulID) ct++;
    }
    return ct;
  }
};

// Health and armour share the tops: a normal item stops at 100 above easy (200 at easy and below), an
// over-top one at 200 (300); an item that does not lift the value past its next whole point is refused.
struct RaiseCase {
  const char *strWhat;
  INDEX iDifficulty;
  // Start value of whichever of the two is under test, health or armour.
  FLOAT fStart;
  FLOAT fAmount;
  BOOL bOverTop;
  // The expected answer of the offer. FALSE also means that name, mana and burst must stay as they
  // were.
  BOOL bTaken;
  FLOAT fEnd;
};
// The refusal compares the capped result with the start rounded up. From 99.5 the result is capped
// at 100, which is no more than 99.5 rounded up, so it is refused; from 98.5 the same cap beats 99
// and is taken. Likewise 50.2 + 0.5 = 50.7 stays below 51, while 50.8 + 0.5 = 51.3 passes it. A
// start above the top is refused, not cut down to it.
const RaiseCase _arcRaises[] = {
    {.strWhat = "rounds up to the same top", .iDifficulty = 1, .fStart = 99.5f, .fAmount = 10, .bOverTop = FALSE,
     .bTaken = FALSE, .fEnd = 99.5f},
    {.strWhat = "ends exactly at the top", .iDifficulty = 1, .fStart = 98.5f, .fAmount = 10, .bOverTop = FALSE,
     .bTaken = TRUE, .fEnd = 100},
    {.strWhat = "easy top is 200", .iDifficulty = 0, .fStart = 150, .fAmount = 100, .bOverTop = FALSE, .bTaken = TRUE,
     .fEnd = 200},
    {.strWhat = "normal refuses at 150", .iDifficulty = 1, .fStart = 150, .fAmount = 100, .bOverTop = FALSE,
     .bTaken = FALSE, .fEnd = 150},
    {.strWhat = "over-top on normal", .iDifficulty = 1, .fStart = 150, .fAmount = 100, .bOverTop = TRUE, .bTaken = TRUE,
     .fEnd = 200},
    {.strWhat = "over-top on tourist", .iDifficulty = -1, .fStart = 250, .fAmount = 100, .bOverTop = TRUE,
     .bTaken = TRUE, .fEnd = 300},
    {.strWhat = "over-top on hard", .iDifficulty = 2, .fStart = 90, .fAmount = 25, .bOverTop = TRUE, .bTaken = TRUE,
     .fEnd = 115},
    {.strWhat = "over-top capped on the hardest", .iDifficulty = 3, .fStart = 190, .fAmount = 50, .bOverTop = TRUE,
     .bTaken = TRUE, .fEnd = 200},
    {.strWhat = "above the normal top keeps what it has", .iDifficulty = 1, .fStart = 120, .fAmount = 10,
     .bOverTop = FALSE, .bTaken = FALSE, .fEnd = 120},
    {.strWhat = "above the easy top keeps what it has", .iDifficulty = 0, .fStart = 250, .fAmount = 50,
     .bOverTop = FALSE, .bTaken = FALSE, .fEnd = 250},
    {.strWhat = "at the over-top top", .iDifficulty = 1, .fStart = 200, .fAmount = 1, .bOverTop = TRUE, .bTaken = FALSE,
     .fEnd = 200},
    {.strWhat = "a fraction within the same point", .iDifficulty = 1, .fStart = 50.2f, .fAmount = 0.5f,
     .bOverTop = FALSE, .bTaken = FALSE, .fEnd = 50.2f},
    {.strWhat = "a fraction past the next point", .iDifficulty = 1, .fStart = 50.8f, .fAmount = 0.5f, .bOverTop = FALSE,
     .bTaken = TRUE, .fEnd = 51.3f},
};

TEST_F(PlayerItemsTest, HealthAndArmorRiseToTheTopsOfTheDifficulty) {
  for (const BOOL bArmor : {FALSE, TRUE}) {
    for (const RaiseCase &rc : _arcRaises) {
      SCOPED_TRACE(std::string(bArmor ? "armor: " : "health: ") + rc.strWhat);
      _pNetwork->SetSessionINDEX(SP_DIFFICULTY, rc.iDifficulty);
      // The value not under test gets a fixed number, 100 for health or 0 for armour, so a raise
      // that lands in the wrong field is noticed.
      m_ppl->SetHealth(bArmor ? 100.0f : rc.fStart);
      m_ppl->m_fArmor = bArmor ? rc.fStart : 0.0f;
      // Starting from 7 instead of 0 tells adding to the mana from overwriting it.
      m_ppl->m_iMana = 7;
      m_ppl->m_fPickedMana = 0;
      // The foreign name makes each case start its own amount. No ticks pass between cases, so
      // with "Health" left in place an offer of 10 followed by one of 100 would show 110.
      m_ppl->m_strPickedName = "Before";
      // A pick-up time of now keeps the burst open, so an offer adds to m_fPickedMana instead of
      // restarting it.
      m_ppl->m_tmLastPicked = Now();
      const BOOL bTaken = bArmor ? Offer(Armor(rc.fAmount, rc.bOverTop)) : Offer(Health(rc.fAmount, rc.bOverTop));

      EXPECT_EQ(bTaken, rc.bTaken);
      EXPECT_FLOAT_EQ(bArmor ? m_ppl->m_fArmor : m_ppl->GetHealth(), rc.fEnd);
      EXPECT_FLOAT_EQ(bArmor ? m_ppl->GetHealth() : m_ppl->m_fArmor, bArmor ? 100.0f : 0.0f) << "the other stays";
      if (rc.bTaken) {
        EXPECT_EQ(m_ppl->m_strPickedName, CTString(bArmor ? "Armor" : "Health"));
        // The amount shown is what the item offers, not what was gained: going from 150 to the top
        // of 200 with an item of 100 still shows 100.
        EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, rc.fAmount);
        // The full value counts for mana, also the part above the top.
        EXPECT_EQ(m_ppl->m_iMana, 7 + (INDEX)rc.fAmount);
        EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, rc.fAmount);
      } else {
        EXPECT_EQ(m_ppl->m_strPickedName, CTString("Before"));
        EXPECT_EQ(m_ppl->m_iMana, 7);
        EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, 0.0f);
      }
    }
  }
}

// Truncation happens per offer: 10.7 and 5.5 give 10 and 5 mana, 15 together, while the burst
// keeps the fractions and reaches 16.2.
TEST_F(PlayerItemsTest, ManaTakesTheTruncatedValueAndTheBurstTheWholeOne) {
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
  // Both values start far below the top of 100, so none of the offers is refused or capped.
  m_ppl->SetHealth(50);
  m_ppl->m_fArmor = 10;
  m_ppl->m_iMana = 0;
  ASSERT_TRUE(Offer(Health(10.7f)));
  EXPECT_EQ(m_ppl->m_iMana, 10);
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, 10.7f);
  Ticks(20);
  // The ticks earn mana of their own (the post-moving step); only the offers' share is counted here.
  INDEX iManaBefore = m_ppl->m_iMana;
  ASSERT_TRUE(Offer(Armor(5.5f)));
  EXPECT_EQ(m_ppl->m_iMana, iManaBefore + 5);
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, 16.2f) << "within 2 s the burst goes on";
  // 50 ticks are 2.5 s, past the 2 s limit; the 20 ticks above were 1 s.
  Ticks(50);
  iManaBefore = m_ppl->m_iMana;
  ASSERT_TRUE(Offer(Armor(2.0f)));
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, 2.0f) << "after 2 s a new burst starts";
  EXPECT_EQ(m_ppl->m_iMana, iManaBefore + 2);
}

// The HUD's pick-up line: amounts of one name add up within 2 s; another name starts its own amount; a
// pause of more than 2 s starts afresh even for the same name.
TEST_F(PlayerItemsTest, PickedTextAddsUpWithinTwoSeconds) {
  // ItemPicked is called directly here, so only the bookkeeping of the text is tested and no item
  // has to be accepted first.
  m_ppl->ItemPicked("Health", 10);
  EXPECT_FLOAT_EQ(m_ppl->m_tmLastPicked, Now());
  Ticks(38);  // 1.9 s
  m_ppl->ItemPicked("Health", 25);
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Health"));
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, 35.0f);
  // Planted by hand, because ItemPicked itself adds no mana; the value only shows whether the
  // burst was kept or cleared.
  m_ppl->m_fPickedMana = 9;
  Ticks(10);
  // This comes 2.4 s after the first pick-up but 0.5 s after the second. That the burst still
  // holds shows the pause is measured from the latest pick-up.
  m_ppl->ItemPicked("Armor", 5);
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Armor"));
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, 5.0f);
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, 9.0f) << "a new name within the burst keeps its mana";
  Ticks(42);  // 2.1 s
  m_ppl->ItemPicked("Armor", 3);
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Armor"));
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, 3.0f);
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedMana, 0.0f);
  EXPECT_FLOAT_EQ(m_ppl->m_tmLastPicked, Now());
}

TEST_F(PlayerItemsTest, PowerUpsLastTheirTimeFromTheLastPickUp) {
  struct PowerUpCase {
    INDEX iKind;
    // Member pointers let one loop body check all four power-ups: pEnd is the time at which the
    // effect runs out, pMax the duration the player grants.
    FLOAT CPlayer::*pEnd;
    FLOAT CPlayer::*pMax;
    FLOAT fDefaultMax;
    const char *strText;
  };
  const PowerUpCase apc[] = {
      {.iKind = 0, .pEnd = &CPlayer::m_tmInvisibility, .pMax = &CPlayer::m_tmInvisibilityMax, .fDefaultMax = 30,
       .strText = "^cABE3FFInvisibility"},
      {.iKind = 1, .pEnd = &CPlayer::m_tmInvulnerability, .pMax = &CPlayer::m_tmInvulnerabilityMax, .fDefaultMax = 30,
       .strText = "^c00B440Invulnerability"},
      {.iKind = 2, .pEnd = &CPlayer::m_tmValkorDamage, .pMax = &CPlayer::m_tmValkorDamageMax, .fDefaultMax = 40,
       .strText = "^cFF0000Valkor Damage!"},
      {.iKind = 3, .pEnd = &CPlayer::m_tmValkorSpeed, .pMax = &CPlayer::m_tmValkorSpeedMax, .fDefaultMax = 20,
       .strText = "^cFF9400Valkor Speed"},
  };
  for (const PowerUpCase &pc : apc) {
    SCOPED_TRACE(pc.strText);
    EXPECT_FLOAT_EQ(m_ppl->*pc.pMax, pc.fDefaultMax);
    // A leftover amount, so that the zero expected below proves the pick-up cleared it.
    m_ppl->m_fPickedAmount = 4;
    ASSERT_TRUE(Offer(PowerUp(pc.iKind)));
    const FLOAT tmFirst = Now();
    EXPECT_FLOAT_EQ(m_ppl->*pc.pEnd, tmFirst + pc.fDefaultMax);
    EXPECT_EQ(m_ppl->m_strPickedName, CTString(pc.strText));
    EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, 0.0f);
    // 10 s is shorter than the shortest default of 20 s, so the first effect is still running at
    // the second offer. Invisibility taken at time t must then end at t + 40, not at t + 60.
    Ticks(200);  // 10 s
    ASSERT_TRUE(Offer(PowerUp(pc.iKind)));
    EXPECT_FLOAT_EQ(m_ppl->*pc.pEnd, Now() + pc.fDefaultMax) << "restarted, not added to what was left";
    // The duration is the player's own field.
    m_ppl->*pc.pMax = 5;
    // The new end lies earlier than the one already set: a pick-up replaces the end time even when
    // that shortens the effect.
    ASSERT_TRUE(Offer(PowerUp(pc.iKind)));
    EXPECT_FLOAT_EQ(m_ppl->*pc.pEnd, Now() + 5.0f);
  }
  EXPECT_EQ(m_ppl->m_iBombsLeft, 0);
}

TEST_F(PlayerItemsTest, JetPackAndUnknownPowerUpsAreRefused) {
  for (const INDEX iKind : {5, 6, -1}) {
    SCOPED_TRACE(iKind);
    m_ppl->m_strPickedName = "Before";
    EXPECT_FALSE(Offer(PowerUp(iKind)));
    EXPECT_EQ(m_ppl->m_strPickedName, CTString("Before"));
  }
  // The time of kind 0 must still be unset, so none of the refused kinds was handled as the first
  // one.
  EXPECT_FLOAT_EQ(m_ppl->m_tmInvisibility, 0.0f);
  EXPECT_EQ(m_ppl->m_iBombsLeft, 0);
}

TEST_F(PlayerItemsTest, BombOutsideCooperativeAddsABombAndSendsNoMessage) {
  const size_t iEvents = _pRecorder->rec_aeEvents.size();
  ASSERT_TRUE(Offer(PowerUp(PUIT_BOMB)));
  ASSERT_TRUE(Offer(PowerUp(PUIT_BOMB)));
  // Gives a message that is sent with a delay time to show up before the count.
  Ticks(2);
  EXPECT_EQ(m_ppl->m_iBombsLeft, 2);
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("^cFF0000Valkor Bomb!"));
  EXPECT_EQ(EventsTo(iEvents, EComputerMessage::Code), 0);
}

// What a save or a run of pick-ups brings to the top of its number stops there: the bombs of an INDEX,
// the amount the HUD shows of a float.
TEST_F(PlayerItemsTest, BombsAndThePickedAmountStopAtTheTopOfTheirNumbers) {
  m_ppl->m_iBombsLeft = INT_MAX;
  ASSERT_TRUE(Offer(PowerUp(PUIT_BOMB)));
  // The offer is still taken at the top, but the count must not move; adding one to INT_MAX would
  // overflow a signed number.
  EXPECT_EQ(m_ppl->m_iBombsLeft, INT_MAX);
  // Two of these make 6e38, beyond the float range of about 3.4e38. A plain sum would be infinity,
  // so the result is compared exactly with FLT_MAX.
  m_ppl->ItemPicked("Health", 3e38f);
  m_ppl->ItemPicked("Health", 3e38f);
  EXPECT_EQ(m_ppl->m_fPickedAmount, FLT_MAX);
}

// A player joined through the engine, whose main loop takes the computer messages sent to it.
class PlayerItemsLiveTest : public PlayerItemsTest {
protected:
  // Calls the base of the base on purpose, which skips the join in PlayerItemsTest. m_ppl stays
  // null until the test joins its own player, so Offer and EventsTo must not be used before that.
  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
  }
};

TEST_F(PlayerItemsLiveTest, BombInCooperativeDeliversItsMessageOnce) {
  // Set before the join, so the player starts up in a cooperative session already.
  _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1);
  m_ppl = JoinLive(0, "Bo");
  Ticks(4);
  ASSERT_TRUE(m_ppl->m_penPlayerWeapons != nullptr) << "start-up did not finish";
  // Counts are compared with those after start-up, so messages the player may already hold do not
  // matter.
  const size_t ctBefore = m_ppl->m_cmiMessages.size();
  const INDEX ctUnread = m_ppl->m_iUnreadMessages;
  const size_t iEvents = _pRecorder->rec_aeEvents.size();

  ASSERT_TRUE(Offer(PowerUp(PUIT_BOMB)));
  Ticks(2);
  ASSERT_TRUE(Offer(PowerUp(PUIT_BOMB)));
  Ticks(2);
  EXPECT_EQ(m_ppl->m_iBombsLeft, 2);
  // Each bomb sends its own event, but the second one names a file the player already has. Two
  // events therefore add one message and one unread mark.
  EXPECT_EQ(EventsTo(iEvents, EComputerMessage::Code), 2);
  ASSERT_EQ(m_ppl->m_cmiMessages.size(), ctBefore + 1);
  EXPECT_EQ(m_ppl->m_cmiMessages.back().cmi_fnmFileName, CTString("DataMP\\Messages\\Weapons\\valkorbomb.txt"));
  EXPECT_EQ(m_ppl->m_iUnreadMessages, ctUnread + 1);
}

TEST_F(PlayerItemsTest, EachKeyIsTakenOnceAndTheDummiesEveryTime) {
  struct KeyCase {
    INDEX iKind;
    // The one bit the key sets, or 0 for a dummy. A dummy leaves no trace in the keys, which is
    // why it can be taken again and again.
    UQUAD uqBit;
    const char *strName;
  };
  // For real keys the bit is 1 shifted by the kind. Kinds from 32 up need the 64-bit shift, and 33
  // and 34 share a display name but not a bit.
  const KeyCase akc[] = {
      {0, 0x1, "Book of wisdom"},         {3, 0x8, "Gold cross"},
      {19, 1u << 19, "Gold Amon statue"}, {20, 1u << 20, "Gold ankh"},
      {31, 0x80000000u, "Gold Heart"},    {4, 0, "Gold jaguar"},
      {5, 0, "Hawk wings - part 1"},      {6, 0, "Hawk wings - part 2"},
      {8, 0, "Tablet of wisdom"},         {32, 1ull << 32, "Feather of Truth"},
      {33, 1ull << 33, "Gold Sphinx"},    {34, 1ull << 34, "Gold Sphinx"},
  };
  for (const KeyCase &kc : akc) {
    SCOPED_TRACE(kc.iKind);
    // The keys are cleared for each case because the checks compare the whole set, not just one
    // bit.
    m_ppl->SetKeys(0);
    m_ppl->m_strPickedName = "Before";
    EXPECT_TRUE(Offer(Key(kc.iKind)));
    EXPECT_EQ(m_ppl->GetKeys(), kc.uqBit);
    EXPECT_EQ(m_ppl->m_strPickedName, CTString(kc.strName));
    EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, 0.0f);
    // Put back so that the second offer shows by itself whether it announced anything.
    m_ppl->m_strPickedName = "Before";
    EXPECT_EQ(Offer(Key(kc.iKind)), kc.uqBit == 0) << "a key already held is refused";
    EXPECT_EQ(m_ppl->GetKeys(), kc.uqBit);
    EXPECT_EQ(m_ppl->m_strPickedName, CTString(kc.uqBit == 0 ? kc.strName : "Before"));
  }
  // Every kind has a bit of its own: the last kinds do not share those of the first ones.
  for (const INDEX iLow : {0, 1, 2}) {
    SCOPED_TRACE(iLow);
    m_ppl->SetKeys(0);
    // The low kind goes first: if kind 32 shared the bit of kind 0, the offer that follows would
    // be refused as already held. Taken together they must give 0x100000001, with 0x1 in the low
    // field.
    ASSERT_TRUE(Offer(Key(iLow)));
    EXPECT_TRUE(Offer(Key(iLow + 32)));
    EXPECT_EQ(m_ppl->GetKeys(), (1ull << iLow) | (1ull << (iLow + 32)));
    EXPECT_EQ((ULONG)m_ppl->m_ulKeys, 1u << iLow) << "the low field keeps the kinds below 32";
  }
}

TEST_F(PlayerItemsTest, KeyKindsOutsideTheEnumerationAreRefused) {
  // 35 is the first number past the last kind. -32 and 64 are multiples of 32, which could land on
  // bit 0 if the shift count wrapped round.
  for (const INDEX iKind : {-1, -32, INT_MIN, 35, 64, INT_MAX}) {
    SCOPED_TRACE(iKind);
    // A key already held, so that a refused kind which clears or changes the set is noticed as
    // well.
    m_ppl->m_ulKeys = 0x10;
    m_ppl->m_strPickedName = "Before";
    EXPECT_FALSE(Offer(Key(iKind)));
    EXPECT_EQ(m_ppl->m_ulKeys, 0x10);
    EXPECT_EQ(m_ppl->m_strPickedName, CTString("Before"));
  }
}

TEST_F(PlayerItemsTest, NoKeysDuringScriptedActions) {
  // Any entity that is not null will do as the marker; the weapons entity is simply at hand.
  m_ppl->m_penCurrentActionMarker = m_ppl->m_penPlayerWeapons;
  EXPECT_FALSE(Offer(Key(KIT_CROSSGOLD)));
  EXPECT_FALSE(Offer(Key(KIT_JAGUARGOLDDUMMY)));
  EXPECT_EQ(m_ppl->m_ulKeys, 0);
  m_ppl->m_penCurrentActionMarker = nullptr;
  // The same key is accepted once the marker is gone, so the earlier refusal came from the marker
  // alone and left nothing behind.
  EXPECT_TRUE(Offer(Key(KIT_CROSSGOLD)));
}

TEST_F(PlayerItemsTest, KeyIsToldOnTheConsoleInCooperativeNetworkGamesOnly) {
  struct GameCase {
    BOOL bCooperative;
    BOOL bSinglePlayer;
    BOOL bLine;
  };
  // All four combinations of the two settings; only cooperative without single player prints a
  // line.
  const GameCase agc[] = {{TRUE, FALSE, TRUE}, {TRUE, TRUE, FALSE}, {FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
  for (const GameCase &gc : agc) {
    SCOPED_TRACE(testing::Message() << "coop " << gc.bCooperative << " single " << gc.bSinglePlayer);
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, gc.bCooperative);
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, gc.bSinglePlayer);
    // Without this the key taken in the previous case would be refused.
    m_ppl->m_ulKeys = 0;
    const size_t iMark = Mark();
    ASSERT_TRUE(Offer(Key(KIT_CROSSGOLD)));
    const std::vector<std::string> astr = Lines(iMark);
    if (gc.bLine) {
      ASSERT_EQ(astr.size(), 1u);
      EXPECT_EQ(astr[0], "^cFFFFFFAva - Gold cross^r\n");
    } else {
      EXPECT_TRUE(astr.empty());
    }
  }
}

TEST_F(PlayerItemsTest, KeyNamesAreTheDisplayNames) {
  EXPECT_STREQ(GetKeyName(KIT_BOOKOFWISDOM), "Book of wisdom");
  EXPECT_STREQ(GetKeyName(KIT_STATUEHEAD01), "Valkorly scary ceremonial mask");
  EXPECT_STREQ(GetKeyName(KIT_ELEMENTEARTH), "Earth element");
  EXPECT_STREQ(GetKeyName(KIT_SCARABDUMMY), "Scarab");
  EXPECT_STREQ(GetKeyName(KIT_SPHINX2), "Gold Sphinx");
  EXPECT_STREQ(GetKeyName((KeyItemType)35), "unknown item");
  EXPECT_STREQ(GetKeyName((KeyItemType)-1), "unknown item");
  // The editor shows other names where kinds share a display name.
  ASSERT_EQ(KeyItemType_enum.epet_ctValues, KIT_COUNT);
  // The display name of this kind is "Gold Amon statue"; the editor table is separate from
  // GetKeyName.
  EXPECT_STREQ(KeyItemType_enum.NameForValue(19), "Gold amon");
  EXPECT_STREQ(KeyItemType_enum.NameForValue(30), "Scarab dummy");
}

// Weapons, ammunition and packs are answered by the weapons entity: the stand-in prints what it got and
// refuses an offer with a zero count.
TEST_F(PlayerItemsTest, WeaponsAndAmmunitionAreAnsweredByTheWeapons) {
  EWeaponItem eWeapon;
  eWeapon.iWeapon = WIT_ROCKETLAUNCHER;
  eWeapon.iAmmo = -1;
  eWeapon.bDropped = TRUE;
  EAmmoItem eAmmo;
  eAmmo.eAmmoType = AIT_NAPALM;
  eAmmo.iQuantity = 50;
  EAmmoPackItem ePack;
  // Eight different numbers in order, so two counts swapped on the way to the weapons would change
  // the printed line.
  ePack.iShells = 1;
  ePack.iBullets = 2;
  ePack.iRockets = 3;
  ePack.iGrenades = 4;
  ePack.iNapalm = 5;
  ePack.iElectricity = 6;
  ePack.iIronBalls = 7;
  ePack.iSniperBullets = 8;
  struct OfferCase {
    CEntityEvent *pee;
    // Points into the event that pee refers to, so the loop can change the count and offer the
    // same event again.
    INDEX *piCount;
    const char *strLine;
  };
  const OfferCase aoc[] = {
      {&eWeapon, &eWeapon.iAmmo, "weapons: ReceiveWeapon 6 %d 1\n"},
      {&eAmmo, &eAmmo.iQuantity, "weapons: ReceiveAmmo 10 %d\n"},
      {&ePack, &ePack.iShells, "weapons: ReceivePackAmmo %d 2 3 4 5 6 7 8\n"},
  };
  for (const OfferCase &oc : aoc) {
    // The list is built once, before the body writes to the count. The first round therefore
    // offers the original value and the second one zero.
    for (const INDEX iCount : {*oc.piCount, 0}) {
      SCOPED_TRACE(testing::Message() << oc.strLine << " count " << iCount);
      *oc.piCount = iCount;
      m_ppl->m_strPickedName = "Before";
      const size_t iMark = Mark();
      EXPECT_EQ(Offer(*oc.pee), iCount != 0);
      const std::vector<std::string> astr = Lines(iMark, "weapons:");
      // Exactly one line in both rounds: a refused offer also reaches the weapons, and the player
      // passes their answer on.
      ASSERT_EQ(astr.size(), 1u);
      EXPECT_EQ(astr[0], CTString::Format(oc.strLine, (int)iCount).c_str());
      EXPECT_EQ(m_ppl->m_strPickedName, CTString("Before")) << "the weapons tell their own pick-up";
    }
  }
  // Without its weapons entity the player takes none of them.
  m_ppl->m_penPlayerWeapons = nullptr;
  // The loop left this count at zero, which the weapons would refuse anyway. With -1 the refusal
  // can only come from the missing weapons entity.
  eWeapon.iAmmo = -1;
  EXPECT_FALSE(Offer(eWeapon));
}

TEST_F(PlayerItemsTest, MessageItemIsTakenAlsoWhenTheMessageIsKnown) {
  EMessageItem eMessage;
  eMessage.fnmMessage = CTFileName("Data\\Messages\\Enemies\\Grunt.txt");
  ASSERT_TRUE(Offer(eMessage));
  ASSERT_EQ(m_ppl->m_cmiMessages.size(), 1u);
  EXPECT_EQ(m_ppl->m_cmiMessages[0].cmi_fnmFileName, eMessage.fnmMessage);
  EXPECT_FALSE(m_ppl->m_cmiMessages[0].cmi_bRead);
  EXPECT_EQ(m_ppl->m_iUnreadMessages, 1);
  EXPECT_FLOAT_EQ(m_ppl->m_tmAnalysisDone, Now() + 2.0f) << "announced";
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Ancient papyrus"));
  EXPECT_FLOAT_EQ(m_ppl->m_fPickedAmount, 0.0f);

  // Marks the message read and clears the counter by hand, so a second pick-up that added it again
  // or made it unread would show.
  m_ppl->m_cmiMessages[0].cmi_bRead = TRUE;
  m_ppl->m_iUnreadMessages = 0;
  Ticks(10);
  EXPECT_TRUE(Offer(eMessage));
  EXPECT_EQ(m_ppl->m_cmiMessages.size(), 1u);
  EXPECT_TRUE(m_ppl->m_cmiMessages[0].cmi_bRead);
  EXPECT_EQ(m_ppl->m_iUnreadMessages, 0);
}

TEST_F(PlayerItemsTest, OtherEventsAreNotItems) {
  EXPECT_FALSE(Offer(ETrigger()));
  // The player does take this event in its main loop, but offered as an item it must be refused.
  EXPECT_FALSE(Offer(EComputerMessage()));
}

TEST_F(PlayerItemsTest, BodyRecordFollowsTheBodyState) {
  struct BodyCase {
    INDEX iState;
    FLOAT fMass;
    // Expected height of the source offset; fTarget is that of the target offset. The sideways and
    // forward parts stay zero in every state.
    FLOAT fEyes;
    FLOAT fTarget;
  };
  // Swimming and diving halve the mass to 40 and put both points at the origin. Crouching lowers
  // the points but keeps the mass, and the bare number 7 gets the standing values.
  const BodyCase abc[] = {{PST_STAND, 80, 1.7f, 1.0f}, {PST_CROUCH, 80, 1.2f, 0.7f}, {PST_SWIM, 40, 0, 0},
                          {PST_DIVE, 40, 0, 0},        {PST_FALL, 80, 1.7f, 1.0f},   {7, 80, 1.7f, 1.0f}};
  for (const BodyCase &bc : abc) {
    SCOPED_TRACE(bc.iState);
    m_ppl->m_pstState = (PlayerState)bc.iState;
    // Asked for again in each round, since the values depend on the state just set. The call goes
    // through CEntity, as the engine makes it.
    const EntityInfo *pei = static_cast<const EntityInfo *>(static_cast<CEntity *>(m_ppl)->GetEntityInfo());
    ASSERT_NE(pei, nullptr);
    EXPECT_EQ(pei->eil_eibtBodyType, EIBT_FLESH);
    EXPECT_FLOAT_EQ(pei->eil_fMass, bc.fMass);
    EXPECT_FLOAT_EQ(pei->eil_afSourceOffset[0], 0.0f);
    EXPECT_FLOAT_EQ(pei->eil_afSourceOffset[1], bc.fEyes);
    EXPECT_FLOAT_EQ(pei->eil_afSourceOffset[2], 0.0f);
    EXPECT_FLOAT_EQ(pei->eil_afTargetOffset[0], 0.0f);
    EXPECT_FLOAT_EQ(pei->eil_afTargetOffset[1], bc.fTarget);
    EXPECT_FLOAT_EQ(pei->eil_afTargetOffset[2], 0.0f);
  }
}

}  // namespace
