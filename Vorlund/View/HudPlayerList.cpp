/*
 * Gathers the players into one shared, sorted array and draws the player list, the match
 * information and the latency from the pass's state. DrawPlayerList also works out who leads in
 * score, mana, frags and deaths and the sum of the scores, and leaves them in _hsStandings, even
 * when the rows themselves are switched off. DrawMatchInfo collects the players again in its own
 * order, so the array's contents last only until the next collection. The texts go through kept
 * strings, which each drawing function refills before use.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudPlayerList.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <strings.h>

using vl::TruncToIndex;

// Only the first entries, as many as CollectSortedPlayers returned, belong to the latest
// collection; later ones can be left from an earlier, longer one.
CPlayer *_apenSortedPlayers[CT_SORTED_PLAYERS] = {};
HudStandings _hsStandings;

namespace {

// Rounded up, so a player with 0.2 health left reads 1 and not 0.
INDEX Health(const CPlayer *ppl) { return TruncToIndex(std::ceil(ppl->GetHealth())); }
INDEX Score(const CPlayer *ppl) { return ppl->m_psGameStats.ps_iScore; }
INDEX Frags(const CPlayer *ppl) { return ppl->m_psGameStats.ps_iKills; }
INDEX Deaths(const CPlayer *ppl) { return ppl->m_psGameStats.ps_iDeaths; }

// Whether the first player goes strictly before the second, one per order from 1 on.
using PlayerBefore = bool (*)(const CPlayer *, const CPlayer *);
// Indexed by the order less HPO_NAME, so the entries follow the order's numbering. Each comparison
// is strict, which the sort relies on to leave equals in place. Names count only in their first 8
// characters, without regard to case.
constexpr PlayerBefore _apbOrders[] = {
    [](const CPlayer *a, const CPlayer *b) { return strncasecmp(a->GetPlayerName(), b->GetPlayerName(), 8) < 0; },
    [](const CPlayer *a, const CPlayer *b) { return Health(a) > Health(b); },
    [](const CPlayer *a, const CPlayer *b) { return Score(a) > Score(b); },
    [](const CPlayer *a, const CPlayer *b) { return a->m_iMana > b->m_iMana; },
    [](const CPlayer *a, const CPlayer *b) {
      // Equal frags are settled by fewer deaths: 10 frags with 3 deaths go before 10 with 5.
      return Frags(a) != Frags(b) ? Frags(a) > Frags(b) : Deaths(a) < Deaths(b);
    },
    [](const CPlayer *a, const CPlayer *b) { return Deaths(a) > Deaths(b); },
};
static_assert(std::size(_apbOrders) == HPO_DEATHS, "a comparison for each order from the name to the deaths");

enum HudGameKind : INDEX { HGK_SINGLE, HGK_COOPERATIVE, HGK_SCORE_MATCH, HGK_FRAG_MATCH };

// The tests run in order of precedence: the single-player flag settles it before the cooperative
// one, and the frags flag matters only when neither is set.
HudGameKind GameKind() {
  if (SP_BOOL(SP_SINGLE_PLAYER)) return HGK_SINGLE;
  if (SP_BOOL(SP_COOPERATIVE)) return HGK_COOPERATIVE;
  return SP_BOOL(SP_USE_FRAGS) ? HGK_FRAG_MATCH : HGK_SCORE_MATCH;
}

// The values a row can show; the last four are the ones a player can lead in.
enum ListValue : INDEX { LV_HEALTH, LV_ARMOR, LV_SCORE, LV_MANA, LV_FRAGS, LV_DEATHS, CT_LIST_VALUES };
constexpr ListValue _alvLeads[] = {LV_SCORE, LV_MANA, LV_FRAGS, LV_DEATHS};

// Health and armour are floored at 0 for display, while scores and the rest are passed as they
// stand and may be negative.
void ListValues(const CPlayer *ppl, INDEX (&ai)[CT_LIST_VALUES]) {
  ai[LV_HEALTH] = std::max(Health(ppl), 0);
  ai[LV_ARMOR] = std::max(TruncToIndex(std::ceil(ppl->m_fArmor)), 0);
  ai[LV_SCORE] = Score(ppl);
  ai[LV_MANA] = ppl->m_iMana;
  ai[LV_FRAGS] = Frags(ppl);
  ai[LV_DEATHS] = Deaths(ppl);
}

// Where a row's texts end (the name), start (the slash) or are centred (the values), in character widths
// left of the port's right edge, by game kind.
struct ListColumns {
  INDEX lc_iName;
  BOOL lc_bNameInScoreColor;  // else in the HUD colour
  INDEX lc_iSlash;
  ListValue lc_lvFirst;
  INDEX lc_iFirst;
  ListValue lc_lvSecond;
  INDEX lc_iSecond;
};
// A cooperative row has no score column, so the name carries the score's colour instead.
constexpr ListColumns _lcCooperative{.lc_iName = 8, .lc_bNameInScoreColor = TRUE, .lc_iSlash = 4,
                                     .lc_lvFirst = LV_HEALTH, .lc_iFirst = 6, .lc_lvSecond = LV_ARMOR, .lc_iSecond = 2};
constexpr ListColumns _lcScoreMatch{.lc_iName = 12, .lc_bNameInScoreColor = FALSE, .lc_iSlash = 5,
                                    .lc_lvFirst = LV_SCORE, .lc_iFirst = 8, .lc_lvSecond = LV_MANA, .lc_iSecond = 2};
constexpr ListColumns _lcFragMatch{.lc_iName = 8, .lc_bNameInScoreColor = FALSE, .lc_iSlash = 4,
                                   .lc_lvFirst = LV_FRAGS, .lc_iFirst = 6, .lc_lvSecond = LV_DEATHS, .lc_iSecond = 2};

constexpr COLOR LIST_COL_WEAK_HEALTH = 0xFF3F3F00;
constexpr INDEX LIST_WEAK_AT_MOST = 25;  // health and armour up to this stand out

// The texts of a pass, kept so that a warm pass writes into the same buffers.
CTString _strName, _strFirst, _strSecond, _strMatchInfo, _strLatency;
const CTString _strSlash = "/";

// printf into a kept buffer, cut at 255 characters.
void SetText(CTString &str, const char *strFormat, ...) __attribute__((format(printf, 2, 3)));
void SetText(CTString &str, const char *strFormat, ...) {
  char ach[256];
  va_list args;
  va_start(args, strFormat);
  vsnprintf(ach, sizeof(ach), strFormat, args);
  va_end(args);
  str.str_String.assign(ach);
}
void AddText(CTString &str, const char *strFormat, ...) __attribute__((format(printf, 2, 3)));
// The cut at 255 characters applies to each call's piece and not to the whole text, which grows
// until it is cleared.
void AddText(CTString &str, const char *strFormat, ...) {
  char ach[256];
  va_list args;
  va_start(args, strFormat);
  vsnprintf(ach, sizeof(ach), strFormat, args);
  va_end(args);
  str.str_String.append(ach);
}

// Half-way between 1 and the resolution scale, so text grows more slowly than the port: a
// 1280-wide port has scale 2 and text at 1.5.
FLOAT TextScale() { return (_hpHud.hp_fResolutionScale + 1.0f) * 0.5f; }

// What is left to a limit, never below none; in 64 bits, so that a best far below none cannot wrap.
INDEX LeftToLimit(INDEX iLimit, INDEX iBest) {
  return (INDEX)std::clamp<long long>((long long)iLimit - (long long)iBest, 0, INT_MAX);
}

}  // namespace

INDEX CollectSortedPlayers(INDEX iOrder) {
  INDEX ct = 0;
  for (INDEX i = 0; i < CEntity::GetMaxPlayers() && ct < CT_SORTED_PLAYERS; i++) {
    // The cast gives null for an empty slot or an entity that is no CPlayer, so the array is
    // packed without gaps.
    if (auto *ppl = dynamic_cast<CPlayer *>(CEntity::GetPlayerEntity(i))) _apenSortedPlayers[ct++] = ppl;
  }
  // An order outside this range leaves the players in slot order; it also keeps the index into
  // _apbOrders within bounds.
  if (iOrder < HPO_NAME || iOrder > HPO_DEATHS) return ct;
  // An insertion sort: sixteen at most, nothing allocated, and equal keys stay in slot order.
  const PlayerBefore pBefore = _apbOrders[iOrder - HPO_NAME];
  for (INDEX i = 1; i < ct; i++) {
    CPlayer *ppl = _apenSortedPlayers[i];
    INDEX j = i;
    // Shifts players right until one is found that the new player does not go strictly before.
    // With scores 30, 10, 30 the last passes the 10 and stops behind the first 30.
    for (; j > 0 && pBefore(ppl, _apenSortedPlayers[j - 1]); j--) _apenSortedPlayers[j] = _apenSortedPlayers[j - 1];
    _apenSortedPlayers[j] = ppl;
  }
  return ct;
}

void DrawPlayerList() {
  CDrawPort *pdp = _hpHud.hp_pdp;
  const CPlayer *pplDrawn = _hpHud.hp_penPlayer;
  const ULONG ulAlpha = _hpHud.hp_ulAlpha;
  const COLOR colHud = _hpHud.hp_colHud;
  const FLOAT ts = TextScale();
  _pfdDisplayFont->SetVariableWidth();
  pdp->SetFont(_pfdDisplayFont);
  pdp->SetTextScaling(ts);
  const FLOAT fLineHeight = (FLOAT)(_pfdDisplayFont->GetHeight() - 2) * ts;

  // Each value counts as led until some player is found above the drawn one. A tie therefore keeps
  // the lead, and so does an empty game.
  BOOL abLeading[CT_LIST_VALUES];
  std::fill(std::begin(abLeading), std::end(abLeading), TRUE);
  INDEX iScoreSum = 0;

  // The clamped value is written back to the setting itself; the adjustments by game kind below
  // touch only the local order.
  hud_iSortPlayers = std::clamp(hud_iSortPlayers, (INDEX)HPO_BY_GAME_KIND, (INDEX)HPO_DEATHS);
  const HudGameKind hgk = GameKind();
  INDEX iOrder = hud_iSortPlayers;
  if (iOrder == HPO_BY_GAME_KIND) {
    iOrder = hgk == HGK_COOPERATIVE ? HPO_HEALTH : hgk == HGK_SCORE_MATCH ? HPO_SCORE
           : hgk == HGK_FRAG_MATCH  ? HPO_FRAGS : HPO_NAME;
  }
  // A cooperative list shows health and armour beside the score, a match's rows no health at all.
  if (hgk == HGK_COOPERATIVE) iOrder = std::clamp(iOrder, (INDEX)HPO_SLOTS, (INDEX)HPO_SCORE);
  if (hgk != HGK_COOPERATIVE && iOrder == HPO_HEALTH) iOrder = HPO_NAME;

  // Single player has no columns of its own and uses those of the score match.
  const ListColumns &lc = hgk == HGK_COOPERATIVE ? _lcCooperative : hgk == HGK_FRAG_MATCH ? _lcFragMatch : _lcScoreMatch;
  const PIX pixWidth = pdp->GetWidth();
  const PIX cw = TruncToIndex((FLOAT)(_pfdDisplayFont->GetWidth() - 2) * ts);
  // Any other value hides the rows, but the loop still runs for the standings and the sum.
  const BOOL bRows = hud_iShowPlayers == 1 || hud_iShowPlayers == -1;

  INDEX aiDrawn[CT_LIST_VALUES];
  ListValues(pplDrawn, aiDrawn);
  const INDEX ct = CollectSortedPlayers(iOrder);
  for (INDEX i = 0; i < ct; i++) {
    const CPlayer *ppl = _apenSortedPlayers[i];
    INDEX ai[CT_LIST_VALUES];
    ListValues(ppl, ai);
    COLOR acol[CT_LIST_VALUES];
    std::fill(std::begin(acol), std::end(acol), HUD_COL_GREY);
    acol[LV_HEALTH] = LIST_COL_WEAK_HEALTH;
    for (ListValue lv : _alvLeads) {
      // Against a drawn player with 10 frags, one with 12 is white and takes the lead away, and
      // one with 10 or 7 stays grey. The drawn player's own values take the HUD colour.
      if (ai[lv] > aiDrawn[lv]) {
        abLeading[lv] = FALSE;
        acol[lv] = HUD_COL_WHITE;
      }
      if (ppl == pplDrawn) acol[lv] = colHud;
    }
    // Compares the rounded value: 25 keeps the weak colour and 25.1 reads as 26 and does not. Weak
    // armour stays at the grey set above.
    if (ai[LV_HEALTH] > LIST_WEAK_AT_MOST) acol[LV_HEALTH] = colHud;
    if (ai[LV_ARMOR] > LIST_WEAK_AT_MOST) acol[LV_ARMOR] = colHud;

    if (bRows) {
      const PIX pixY = TruncToIndex((FLOAT)i * fLineHeight + 2 * _hpHud.hp_hl.hl_fUnit);
      SetText(_strName, "%s:", ppl->GetPlayerName().c_str());
      SetText(_strFirst, "%d", (int)ai[lc.lc_lvFirst]);
      SetText(_strSecond, "%d", (int)ai[lc.lc_lvSecond]);
      const COLOR colName = lc.lc_bNameInScoreColor ? acol[LV_SCORE] : colHud;
      // The colours have a clear alpha byte, so the pass's alpha is ORed in at each call.
      pdp->PutTextR(_strName, pixWidth - lc.lc_iName * cw, pixY, colName | ulAlpha);
      pdp->PutText(_strSlash, pixWidth - lc.lc_iSlash * cw, pixY, colHud | ulAlpha);
      pdp->PutTextC(_strFirst, pixWidth - lc.lc_iFirst * cw, pixY, acol[lc.lc_lvFirst] | ulAlpha);
      pdp->PutTextC(_strSecond, pixWidth - lc.lc_iSecond * cw, pixY, acol[lc.lc_lvSecond] | ulAlpha);
    }
    iScoreSum = vl::SaturatedSum(iScoreSum, ai[LV_SCORE]);
  }

  auto colLead = [&](ListValue lv) { return abLeading[lv] ? HUD_COL_WHITE : HUD_COL_GREY; };
  // Replaced as a whole, so a reader sees the values of the latest list until the next one is
  // drawn.
  _hsStandings = HudStandings{.hs_colScore = colLead(LV_SCORE),
                              .hs_colMana = colLead(LV_MANA),
                              .hs_colFrags = colLead(LV_FRAGS),
                              .hs_colDeaths = colLead(LV_DEATHS),
                              .hs_iScoreSum = iScoreSum};
}

void DrawMatchInfo() {
  const HudGameKind hgk = GameKind();
  if (hgk != HGK_SCORE_MATCH && hgk != HGK_FRAG_MATCH) return;
  if (!hud_bShowMatchInfo) return;
  CDrawPort *pdp = _hpHud.hp_pdp;
  _strMatchInfo.Clear();
  const INDEX iTimeLimit = SP_INDEX(SP_TIME_LIMIT);
  if (iTimeLimit > 0) {
    // The limit is in minutes and the game time in seconds: 10 minutes with 125 seconds played
    // leaves 475. Past the limit it stays at 0.
    const DOUBLE tmLeft = std::max((DOUBLE)iTimeLimit * 60.0 - (DOUBLE)_pNetwork->GetGameTime(), 0.0);
    AddText(_strMatchInfo, "^cFFFFFF%s: %s\n", TRANS("TIME LEFT"), TimeToString((FLOAT)tmLeft).c_str());
  }
  const INDEX ct = CollectSortedPlayers(hgk == HGK_FRAG_MATCH ? HPO_FRAGS : HPO_SCORE);
  // With nobody in the game (a HUD drawn for a player that has just left) nobody has reached anything.
  INDEX iBestFrags = ct > 0 ? INT_MIN : 0, iBestScore = ct > 0 ? INT_MIN : 0;
  for (INDEX i = 0; i < ct; i++) {
    // These are the level's counts, while the player list shows the game's. Starting from INT_MIN
    // lets a best below zero stand: scores of -3 and -8 give -3.
    iBestFrags = std::max(iBestFrags, _apenSortedPlayers[i]->m_psLevelStats.ps_iKills);
    iBestScore = std::max(iBestScore, _apenSortedPlayers[i]->m_psLevelStats.ps_iScore);
  }
  const INDEX iFragLimit = SP_INDEX(SP_FRAG_LIMIT);
  // A limit of zero or less means no line, and the test is the same for time and score.
  if (iFragLimit > 0) AddText(_strMatchInfo, "^cFFFFFF%s: %d\n", TRANS("FRAGS LEFT"), (int)LeftToLimit(iFragLimit, iBestFrags));
  const INDEX iScoreLimit = SP_INDEX(SP_SCORE_LIMIT);
  if (iScoreLimit > 0) AddText(_strMatchInfo, "^cFFFFFF%s: %d\n", TRANS("SCORE LEFT"), (int)LeftToLimit(iScoreLimit, iBestScore));

  const FLOAT ts = TextScale();
  _pfdDisplayFont->SetFixedWidth();
  pdp->SetFont(_pfdDisplayFont);
  pdp->SetTextScaling(ts * 0.8f);
  pdp->SetTextCharSpacing(TruncToIndex(ts * -2.0f));
  // Both coordinates follow the port's width, so the block keeps its place below the score boxes.
  const PIX pixWidth = pdp->GetWidth();
  // At a width of 1280 the block starts at 10, 96. The colour is fully opaque and does not use the
  // pass's alpha.
  pdp->PutText(_strMatchInfo, TruncToIndex((FLOAT)pixWidth * 5 / 640), TruncToIndex((FLOAT)pixWidth * 48 / 640), 0xFFFFFFFF);
}

void DrawLatency() {
  CDrawPort *pdp = _hpHud.hp_pdp;
  // The latency is kept in seconds, so 0.05 is shown as 50ms, padded to four places.
  SetText(_strLatency, "%4.0fms", _hpHud.hp_penPlayer->m_tmLatency * 1000.0f);
  const FLOAT ts = TextScale();
  _pfdDisplayFont->SetFixedWidth();
  pdp->SetFont(_pfdDisplayFont);
  pdp->SetTextScaling(ts);
  pdp->SetTextCharSpacing(TruncToIndex(ts * -2.0f));
  // Lifts the text by its scaled height and a small margin: a font height of 20 at scale 1.5 gives
  // 30 + 1.5 + 1, cut to 32 pixels above the bottom.
  const PIX pixUp = TruncToIndex((FLOAT)_pfdDisplayFont->GetHeight() * ts + ts + 1);
  pdp->PutTextR(_strLatency, pdp->GetWidth(), pdp->GetHeight() - pixUp, 0xFFFFFFFF);
}
