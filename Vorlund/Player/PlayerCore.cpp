// The player's small operations: copying for the engine, the companions and settings, the queued
// particle launches, latency and high score, prediction hooks, the character checks, and the texts and
// tops that follow from the session.
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cstring>

// The player's particle launches live in three fixed-size rings: an Add call overwrites the slot
// at the ring's next index and steps the index on, and a Clear call makes each slot look long
// expired. RenderParticles hands the shell ring to the particle code, so nothing is spawned here.
// Copying takes one of two ways, a prediction copy or a full one, which part over shells, messages
// and the light source. The death message, difficulty name and health and armour tops are free
// functions that keep no state of their own.
INDEX plr_iHiScore = 0;

namespace {

// Launch time of an empty ring slot: long expired for every renderer.
constexpr FLOAT tmLaunchNever = -100.0f;
// Bytes of the character's appearance that hold the model name.
constexpr size_t ctModelNameBytes = 16;

// Launch times are game time, narrowed to FLOAT, so launches within one tick share the same time.
// UpdateLatency reads the high precision timer instead because it measures real time.
FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

}  // namespace

// The base part is copied before the type check, so a source that is no player still gives its
// common entity state and leaves the player fields here untouched.
void CPlayer::Copy(CEntity &enOther, ULONG ulFlags) {
  CPlayerEntity::Copy(enOther, ulFlags);
  CPlayer *pplOther = dynamic_cast<CPlayer *>(&enOther);
  if (pplOther == nullptr) return;

  m_moRender.Copy(pplOther->m_moRender);
  // The statistics are copied byte for byte, so PlayerStats has to stay free of members that own
  // memory, such as a string.
  memcpy(&m_psLevelStats, &pplOther->m_psLevelStats, sizeof(PlayerStats));
  memcpy(&m_psLevelTotal, &pplOther->m_psLevelTotal, sizeof(PlayerStats));
  memcpy(&m_psGameStats, &pplOther->m_psGameStats, sizeof(PlayerStats));
  memcpy(&m_psGameTotal, &pplOther->m_psGameTotal, sizeof(PlayerStats));

  // A prediction copy draws the shells its original ejected, reads no messages and needs its own light.
  if (ulFlags & COPY_PREDICTION) {
    // Ring and next index travel together: with the ring alone, the copy's next launch would
    // overwrite some other slot than the original's would.
    memcpy(m_asldShellRing, pplOther->m_asldShellRing, sizeof(m_asldShellRing));
    m_iShellRingNext = pplOther->m_iShellRingNext;
    m_cmiMessages.clear();
    m_iUnreadMessages = 0;
    SetupLightSource();
    return;
  }
  // Emptied first because push_back appends; otherwise a second copy into the same player would
  // keep the old messages in front of the new ones.
  m_cmiMessages.clear();
  for (const CCompMessageID &cmi : pplOther->m_cmiMessages) m_cmiMessages.push_back(cmi);
  m_iUnreadMessages = pplOther->m_iUnreadMessages;
}

// Both getters can give null, and callers such as PostMoving test the result before they use it.
CPlayerWeapons *CPlayer::GetPlayerWeapons() { return vl::DerivedOf<CPlayerWeapons>(m_penPlayerWeapons); }
CPlayerAnimator *CPlayer::GetPlayerAnimator() { return vl::DerivedOf<CPlayerAnimator>(m_penPlayerAnimator); }

// The settings are the head of the character's appearance bytes, so writes reach the character too.
CPlayerSettings *CPlayer::GetSettings() {
  // The layout of CPlayerSettings is thereby the layout of the stored appearance: moving a field
  // changes the meaning of bytes already saved in a character.
  return reinterpret_cast<CPlayerSettings *>(en_pcCharacter.pc_aubAppearance);
}

void CPlayer::AddBouble(const FLOAT3D &vPos, const FLOAT3D &vSpeedRelative) {
  ShellLaunchData &sld = m_asldShellRing[m_iShellRingNext];
  const FLOATmatrix3D &m = GetRotationMatrix();
  sld.sld_vPos = vPos;
  // The speed arrives in the player's own axes and is turned into the world's, while the position
  // is taken as it comes. Column 2 of the same matrix is the player's up axis in the world.
  sld.sld_vSpeed = m * vSpeedRelative;
  sld.sld_vUp = m.GetColumn(2);
  sld.sld_tmLaunch = Now();
  sld.sld_estType = SRK_BUBBLE;  // the size is a shell's only
  // After slot MAX_FLYING_SHELLS - 1 the index returns to 0, so a full ring loses its oldest
  // launch without any check for free slots.
  m_iShellRingNext = (m_iShellRingNext + 1) % MAX_FLYING_SHELLS;
}

void CPlayer::AddBulletSpray(const FLOAT3D &vPos, EffectParticlesType eptType, const FLOAT3D &vStretch) {
  BulletSprayRecord &bsl = m_abslBulletSprayRing[m_iBulletSprayRingNext];
  bsl.bsl_vPos = vPos;
  // Gravity is noted at launch, so the record keeps its own direction when the player later enters
  // a place that pulls another way.
  bsl.bsl_vG = en_vGravityDir;
  bsl.bsl_eptType = eptType;
  // Drawn once and kept in the record, so the base stays the same for the whole life of the spray;
  // an FRnd of 0.5 gives 61728.
  bsl.bsl_iRndBase = (INDEX)(FRnd() * 123456);
  bsl.bsl_tmLaunch = Now();
  bsl.bsl_vStretch = vStretch;
  m_iBulletSprayRingNext = (m_iBulletSprayRingNext + 1) % MAX_BULLET_SPRAYS;
}

void CPlayer::AddGoreSpray(const FLOAT3D &vPos, const FLOAT3D &v2, SprayParticlesType sptType,
                           const FLOAT3D &vSpilDirection, const FLOATaabbox3D &boxHitted, FLOAT fDamagePower,
                           COLOR colParticles) {
  GoreSprayRecord &gsl = m_agslGoreSprayRing[m_iGoreSprayRingNext];
  gsl.gsl_vPos = vPos;
  gsl.gsl_v2 = v2;
  // Unlike a bullet spray, a gore spray notes the strength of gravity as well as its direction.
  gsl.gsl_vGDir = en_vGravityDir;
  gsl.gsl_fGA = en_fGravityA;
  gsl.gsl_sptType = sptType;
  gsl.gsl_boxHitted = boxHitted;
  gsl.gsl_vSpilDirection = vSpilDirection;
  gsl.gsl_fDamagePower = fDamagePower;
  gsl.gsl_tmLaunch = Now();
  gsl.gsl_colParticles = colParticles;
  m_iGoreSprayRingNext = (m_iGoreSprayRingNext + 1) % MAX_GORE_SPRAYS;
}

void CPlayer::ClearShellLaunchData() {
  m_iShellRingNext = 0;
  // Only the time is reset and the other fields keep their old values, so a slot's launch time has
  // to be checked before the rest is used. At tick 0 a cleared slot is already 100 seconds old.
  for (ShellLaunchData &sld : m_asldShellRing) sld.sld_tmLaunch = tmLaunchNever;
}
void CPlayer::ClearBulletSprayLaunchData() {
  m_iBulletSprayRingNext = 0;
  for (BulletSprayRecord &bsl : m_abslBulletSprayRing) bsl.bsl_tmLaunch = tmLaunchNever;
}
void CPlayer::ClearGoreSprayLaunchData() {
  m_iGoreSprayRingNext = 0;
  for (GoreSprayRecord &gsl : m_agslGoreSprayRing) gsl.gsl_tmLaunch = tmLaunchNever;
}

// Latencies are averaged over windows of real time, so the shown value does not flicker every tick.
void CPlayer::UpdateLatency(FLOAT tmLatency) {
  const FLOAT tmRealNow = (FLOAT)_pTimer->GetHighPrecisionTimer();
  // Inside the window samples are only summed; the first call after its end publishes the average
  // and opens the next window. Samples of 0.05 and 0.07 give 0.12 / 2 = 0.06.
  if (m_tmLatencyAvgStart + hud_tmLatencySnapshot > tmRealNow) {
    m_tmLatencySum += tmLatency;
    // The count stops at its largest value instead of wrapping to a negative one, which would fail
    // the test below and show a latency of 0.
    m_iLatencySamples = vl::SaturatedSum(m_iLatencySamples, 1);
  } else {
    // A window can end without a sample, for instance after a long pause; the test keeps that from
    // dividing by zero.
    m_tmLatency = m_iLatencySamples > 0 ? m_tmLatencySum / (FLOAT)m_iLatencySamples : 0.0f;
    m_tmLatencySum = 0.0f;
    m_iLatencySamples = 0;
    m_tmLatencyAvgStart = tmRealNow;
  }
  // net_tmLatencyAvg is a single value for the whole program, so remote players must not write to
  // it.
  if (_pNetwork->IsPlayerLocal(this)) {
    en_tmPing = m_tmLatency;
    net_tmLatencyAvg = m_tmLatency;
  }
}

// m_iHighScore only rises here. With a high score of 5000, a game score of 5200 and a last beaten
// score of 4000, the beaten score becomes 5000; the next call finds 5000 > 5000 false and does
// nothing until the high score itself goes up.
void CPlayer::CheckHighScore() {
  // A demo shows an old game: the best score of today is none of its business.
  if (!_pNetwork->IsPlayingDemo() && plr_iHiScore > m_iHighScore) m_iHighScore = plr_iHiScore;
  // Beaten counts once per high score.
  if (m_psGameStats.ps_iScore > m_iHighScore && m_iHighScore > m_iBeatenHighScore) m_iBeatenHighScore = m_iHighScore;
}

CTString CPlayer::GetPredictName() const {
  const ULONG ulFlags = GetFlags();
  // The first matching flag wins, so an entity that is predicted now and will be again reports
  // PREDICTED.
  if (ulFlags & ENF_PREDICTED) return "PREDICTED";
  if (ulFlags & ENF_PREDICTOR) return "predictor";
  if (ulFlags & ENF_WILLBEPREDICTED) return "WILLBEPREDICTED";
  return "no prediction";
}

CLightSource *CPlayer::GetLightSource() {
  // Copy sets up a light for a prediction copy, yet a predictor never hands it out, so callers
  // have to accept null.
  if (GetFlags() & ENF_PREDICTOR) return nullptr;
  return &m_lsLightSource;
}

// The advance is relative but the stored time is absolute: 0.1 set at tick 20 gives 20.1, and it
// does not move on with the clock.
void CPlayer::SetPredictionTime(TIME tmAdvance) { m_tmPredictionTime = _pTimer->CurrentTick() + tmAdvance; }
TIME CPlayer::GetPredictionTime() { return m_tmPredictionTime; }
FLOAT CPlayer::GetPredictionRange() { return cli_fPredictPlayersRange; }

void CPlayer::AddDependentsToPrediction() {
  // The moving steps also act on these entities, so they are predicted along with the player; any
  // of them may be unset.
  for (CEntity *pen : {m_penPlayerWeapons.ep_pen, m_penPlayerAnimator.ep_pen, m_penViewEntity.ep_pen,
                       m_pen3rdPersonView.ep_pen}) {
    if (pen != nullptr) pen->AddToPrediction();
  }
}

// A single-player game always shows the default appearance.
void CPlayer::ValidateCharacter() {
  // Only the model name is zeroed; the settings stored behind it in the same bytes stay as the
  // player chose them.
  if (SP_BOOL(SP_SINGLE_PLAYER)) memset(en_pcCharacter.pc_aubAppearance, 0, ctModelNameBytes);
}

// Appearance names carry the body's gender as a tag in front of the shown name.
void CPlayer::ParseGender(CTString &strName) {
  // The tag is cut from the caller's string as a side effect: "#female#Ann" leaves "Ann" and
  // gender 1. A name without a tag stays whole and counts as gender 0.
  if (strName.RemovePrefix("#male#")) {
    m_iGender = 0;
  } else if (strName.RemovePrefix("#female#")) {
    m_iGender = 1;
  } else {
    m_iGender = 0;
  }
}

void PrintPlayerDeathMessage(CPlayer *ppl, const EDeath &eDeath) {
  const CTString strMyName = ppl->GetPlayerName();
  // Points into strMyName, which must therefore stay a named local; the text of a temporary would
  // be gone before the first message.
  const char *strMe = strMyName.c_str();
  CEntity *penKiller = eDeath.eLastDamage.penInflictor.ep_pen;
  const INDEX dmtType = eDeath.eLastDamage.dmtType;

  if (penKiller == nullptr) {
    CPrintF(TRANS("%s is missing in action\n"), strMe);
    return;
  }

  // The killer's kind is settled from the most specific case down: the player himself, another
  // player, an enemy, then anything else. Each branch returns, so one death prints one line.
  if (CPlayer *pplKiller = vl::OfClass<CPlayer>(penKiller)) {
    if (penKiller == ppl) {
      switch (dmtType) {
        case DMT_EXPLOSION:
        case DMT_PROJECTILE: CPrintF(TRANS("%s blew himself away\n"), strMe); break;
        case DMT_DROWNING: CPrintF(TRANS("%s drowned\n"), strMe); break;
        case DMT_BURNING: CPrintF(TRANS("%s burst into flames\n"), strMe); break;
        case DMT_ACID: CPrintF(TRANS("%s dissolved\n"), strMe); break;
        case DMT_FREEZER: CPrintF(TRANS("%s has frozen\n"), strMe); break;
        case DMT_SPIKES: CPrintF(TRANS("%s fell into a spike-hole\n"), strMe); break;
        default: CPrintF(TRANS("%s has committed suicide\n"), strMe); break;
      }
      return;
    }
    const CTString strKillerName = pplKiller->GetPlayerName();
    const char *strKiller = strKillerName.c_str();
    switch (dmtType) {
      // The texts are printf formats, so a translation has to keep both %s in this order, killer
      // first.
      case DMT_TELEFRAG: CPrintF(TRANS("%s telefragged %s\n"), strKiller, strMe); break;
      case DMT_CLOSERANGE: CPrintF(TRANS("%s cut %s into pieces\n"), strKiller, strMe); break;
      case DMT_CHAINSAW: CPrintF(TRANS("%s cut %s into pieces\n"), strKiller, strMe); break;
      case DMT_BULLET: CPrintF(TRANS("%s poured lead into %s\n"), strKiller, strMe); break;
      case DMT_EXPLOSION:
      case DMT_PROJECTILE: CPrintF(TRANS("%s blew %s away\n"), strKiller, strMe); break;
      case DMT_CANNONBALL: CPrintF(TRANS("%s smashed %s with a cannon\n"), strKiller, strMe); break;
      case DMT_CANNONBALL_EXPLOSION: CPrintF(TRANS("%s nuked %s\n"), strKiller, strMe); break;
      default: CPrintF(TRANS("%s killed %s\n"), strKiller, strMe); break;
    }
    return;
  }

  if (CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(penKiller)) {
    if (dmtType == DMT_TELEFRAG) {
      CPrintF(TRANS("%s was telefragged\n"), strMe);
    } else {
      // The enemy's text goes in as an argument and not as the format, so a percent sign in it is
      // printed as it stands.
      CPrintF("%s\n", penEnemy->GetPlayerKillDescription(strMyName, eDeath).c_str());
    }
    return;
  }

  // Reached when the killer is neither player nor enemy, so the damage type alone picks the words.
  switch (dmtType) {
    case DMT_IMPACT: CPrintF(TRANS("%s swashed\n"), strMe); break;
    case DMT_BRUSH: CPrintF(TRANS("%s was squashed\n"), strMe); break;
    case DMT_SPIKES: CPrintF(TRANS("%s was pierced\n"), strMe); break;
    case DMT_ABYSS: CPrintF(TRANS("%s went over the edge\n"), strMe); break;
    case DMT_HEAT: CPrintF(TRANS("%s stood in the sun for too long\n"), strMe); break;
    default: CPrintF(TRANS("%s passed away\n"), strMe); break;
  }
}

CTString GetDifficultyName() {
  // The mode hides the difficulty chosen beneath it, so it has to be asked first.
  if (SP_BOOL(SP_MORVANE_MODE)) return TRANS("Morvane");
  switch (SP_Difficulty()) {
    case GD_TOURIST: return TRANS("Tourist");
    case GD_EASY: return TRANS("Easy");
    case GD_HARD: return TRANS("Hard");
    case GD_VALKOR: return TRANS("Valkor");
    default: return TRANS("Normal");
  }
}

// All four functions ask the same session condition and so change together: top 100 goes with
// limit 200, top 200 with limit 300. PostMoving's slow healing stops at the health top.
FLOAT GetHealthTop() { return BySession(SES_ABOVE_EASY, 100.0f, 200.0f); }
FLOAT GetHealthLimit() { return BySession(SES_ABOVE_EASY, 200.0f, 300.0f); }
FLOAT GetArmorTop() { return BySession(SES_ABOVE_EASY, 100.0f, 200.0f); }
FLOAT GetArmorLimit() { return BySession(SES_ABOVE_EASY, 200.0f, 300.0f); }

const char *GetPlayerStateName(INDEX pst) {
  switch (pst) {
    case PST_STAND: return "stand";
    case PST_CROUCH: return "crouch";
    case PST_SWIM: return "swim";
    case PST_DIVE: return "dive";
    case PST_FALL: return "fall";
    default: return "???";
  }
}
