#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemySpawner.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Logic/Trigger.h>
#include <Vorlund/Common/Saturated.h>
#include <algorithm>
#include <cmath>

VL_ENUM_DESCRIPTOR(MusicType, {MT_LIGHT, "light"}, {MT_MEDIUM, "medium"}, {MT_HEAVY, "heavy"}, {MT_EVENT, "event"},
                   {MT_CONTINUOUS, "continuous"});
template VL_API void ClearToDefault<MusicType>(MusicType &);
template VL_API void ClearToDefault<EChangeMusic>(EChangeMusic &);

namespace {

constexpr COLOR colVisible = 0x7F0000FFu;
constexpr TIME tmPass = 0.1;
// Enemies that made no fuss for this long leave the list.
constexpr TIME tmFussAge = 10.0;
constexpr FLOAT fFadeLow = 0.02f;   // below it a fading piece pauses; new pieces start there
constexpr FLOAT fFadeHigh = 0.98f;  // from it a rising piece only follows the channel volume
constexpr FLOAT fHeard = 0.25f;     // what a channel at full fade and volume is mixed at
// The rates per fade time, from the single-precision bounds, in double precision.
const double dFadeUp = (double)fFadeHigh / (double)fFadeLow;
const double dFadeDown = (double)fFadeLow / (double)fFadeHigh;

// How each channel plays and how fast the music fades while it is current.
struct ChannelRow {
  MusicType mt;
  SLONG slPlayFlags;
  FLOAT tmFade;
};
constexpr ChannelRow aChannels[CMusicHolder::ctChannels] = {
    {.mt = MT_LIGHT, .slPlayFlags = SOF_MUSIC | SOF_NONGAME | SOF_LOOP, .tmFade = 2.0f},
    {.mt = MT_MEDIUM, .slPlayFlags = SOF_MUSIC | SOF_NONGAME | SOF_LOOP, .tmFade = 1.0f},
    {.mt = MT_HEAVY, .slPlayFlags = SOF_MUSIC | SOF_NONGAME | SOF_LOOP, .tmFade = 1.0f},
    {.mt = MT_EVENT, .slPlayFlags = SOF_MUSIC, .tmFade = 0.5f},  // a piece that plays once
    {.mt = MT_CONTINUOUS, .slPlayFlags = SOF_MUSIC | SOF_NONGAME | SOF_LOOP, .tmFade = 0.5f},
};
static_assert(aChannels[MT_EVENT].slPlayFlags == 0x40 && aChannels[MT_LIGHT].slPlayFlags == 0xC1);
constexpr bool ChannelsInOrder() {
  for (INDEX i = 0; i < CMusicHolder::ctChannels; i++) {
    if (aChannels[i].mt != i) return false;
  }
  return true;
}
static_assert(ChannelsInOrder());

// The start: a light piece brought to full at once.
constexpr FLOAT fStartFade = 0.9604f;
constexpr FLOAT tmStartFade = 0.01f;
// A fade time of none or below (a hand-edited save) fades at once instead of dividing by it.
constexpr double tmShortestFade = 1e-3;

}  // namespace

// A channel's music file and its volume; the table lists the five files, then the five volumes.
#define VL_MUSIC_FILE(c, strName, chShortcut)                                                                    \
  VL_PROPERTY_AT(FILENAME, nullptr, 10 + (c), m_afnMusic, c, strName, chShortcut, (*(strName) ? colVisible : 0), \
                 CTFileName(""))
#define VL_MUSIC_VOLUME(c, strName, chShortcut) \
  VL_PROPERTY_AT(FLOAT, nullptr, 20 + (c), m_afVolume, c, strName, chShortcut, (*(strName) ? colVisible : 0), 1.0f)
#define VL_MUSIC_FADES(c)                                                  \
  VL_PROPERTY_AT(FLOAT, nullptr, 110 + (c), m_afFade0, c, "", 0, 0, 1.0f), \
      VL_PROPERTY_AT(FLOAT, nullptr, 210 + (c), m_afFade1, c, "", 0, 0, 1.0f)
#define VL_MUSIC_SOUNDS(c) VL_PROPERTY_SOUND_AT(120 + (c), m_aso0, c), VL_PROPERTY_SOUND_AT(220 + (c), m_aso1, c)
#define VL_MUSIC_SUBCHANNEL(c) VL_PROPERTY_AT(INDEX, nullptr, 130 + (c), m_aiSubChannel, c, "", 0, 0, 1)

VL_PROPERTIES(CMusicHolder,
  VL_PROPERTY(STRING, 1, m_strName, "", 0, CTString(MusicHolderName)),
  VL_PROPERTY(FLOAT, 2, m_fScoreMedium, "Score Medium", 0, 100.0f),
  VL_PROPERTY(FLOAT, 3, m_fScoreHeavy, "Score Heavy", 0, 1000.0f),
  VL_MUSIC_FILE(0, "Music Light", 'M'), VL_MUSIC_FILE(1, "Music Medium", 0), VL_MUSIC_FILE(2, "Music Heavy", 0),
  VL_MUSIC_FILE(3, "", 0), VL_MUSIC_FILE(4, "", 0),
  VL_MUSIC_VOLUME(0, "Volume Light", 'V'), VL_MUSIC_VOLUME(1, "Volume Medium", 0), VL_MUSIC_VOLUME(2, "Volume Heavy", 0),
  VL_MUSIC_VOLUME(3, "", 0), VL_MUSIC_VOLUME(4, "", 0),
  VL_PROPERTY(ENTITYPTR, 100, m_penBoss, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 102, m_penCounter, "", 0, nullptr),
  VL_PROPERTY(INDEX, 104, m_ctEnemiesInWorld, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 105, m_penRespawnMarker, "", 0, nullptr),
  VL_PROPERTY(INDEX, 106, m_ctSecretsInWorld, "", 0, 0),
  VL_PROPERTY(FLOAT, 101, m_tmFade, "", 0, 1.0f),
  VL_PROPERTY_ENUM(MusicType, 103, m_mtCurrentMusic, "", 0, MT_LIGHT),
  VL_MUSIC_FADES(0), VL_MUSIC_FADES(1), VL_MUSIC_FADES(2), VL_MUSIC_FADES(3), VL_MUSIC_FADES(4),
  VL_MUSIC_SOUNDS(0), VL_MUSIC_SOUNDS(1), VL_MUSIC_SOUNDS(2), VL_MUSIC_SOUNDS(3), VL_MUSIC_SOUNDS(4),
  VL_MUSIC_SUBCHANNEL(0), VL_MUSIC_SUBCHANNEL(1), VL_MUSIC_SUBCHANNEL(2), VL_MUSIC_SUBCHANNEL(3),
  VL_MUSIC_SUBCHANNEL(4))
VL_COMPONENTS(CMusicHolder,
  VL_COMPONENT(MODEL, CMusicHolder::MODEL_MUSICHOLDER, "EFNMModels\\Editor\\MusicHolder.mdl"),
  VL_COMPONENT(TEXTURE, CMusicHolder::TEXTURE_MUSICHOLDER, "EFNMModels\\Editor\\MusicHolder.tex"))
VL_STATES(CMusicHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeStart, 0x00de0001),
  VL_STEP(StartMusic, 0x00de0002),
  VL_STEP(WaitBeforeCounting, 0x00de0003),
  VL_STEP(Count, 0x00de0004),
  VL_STEP(LoopWait, 0x00de0005),
  VL_STEP(LoopPass, 0x00de0006),
  VL_STEP(LoopHead, 0x00de0007),
  VL_STEP(MainEnd, 0x00de0008))
VL_CLASS_RECORD(CMusicHolder, vl::names::MusicHolder, "Thumbnails\\MusicHolder.tbn")

CMusicHolder::~CMusicHolder() = default;

// The volumes are not saved with the sound objects: they follow from the fades and channel volumes.
void CMusicHolder::Read_t(CTStream *istr) {
  CRationalEntity::Read_t(istr);
  for (INDEX c = 0; c < ctChannels; c++) {
    for (INDEX s = 0; s < 2; s++) SetHeard(c, s);
  }
}

// ---- the tallies

void CMusicHolder::CountEnemiesAndSecrets() {
  m_ctEnemiesInWorld = 0;
  m_ctSecretsInWorld = 0;
  // Each spawn counts as its template does; a template that is no enemy counts as one.
  auto CountsAs = [](CEntity *pen) {
    const CEnemyBase *peb = vl::DerivedOf<CEnemyBase>(pen);
    return peb != nullptr ? peb->CountsAsEnemies() : 1;
  };
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDeleted()) return;
    if (const CEnemyBase *peb = vl::DerivedOf<CEnemyBase>(pen)) {
      if (peb->m_bTemplate) return;
      m_ctEnemiesInWorld += peb->CountsAsEnemies();
    } else if (const CEnemySpawner *pes = vl::DerivedOf<CEnemySpawner>(pen)) {
      if (pes->m_estType == EST_TELEPORTER) return;
      m_ctEnemiesInWorld += pes->m_ctTotal * CountsAs(pes->m_penTarget);
    } else if (const CTrigger *ptr = vl::DerivedOf<CTrigger>(pen)) {
      if (ptr->m_fScore > 0) m_ctSecretsInWorld++;
    }
  });
}

void CMusicHolder::AddFussMaker(CEnemyBase *pen) {
  if (m_cenFussMakers.size() == m_cenFussMakers.capacity()) m_cenFussMakers.reserve(m_cenFussMakers.size() + ctFussGrowth);
  m_cenFussMakers.emplace_back(pen);
}

void CMusicHolder::RemoveFussMaker(CEntity *pen) {
  for (size_t i = 0; i < m_cenFussMakers.size(); i++) {
    if (m_cenFussMakers[i].ep_pen != pen) continue;
    m_cenFussMakers[i] = std::move(m_cenFussMakers.back());
    m_cenFussMakers.pop_back();
    return;
  }
}

// Enemies quiet for 10 s leave through the enemy base, which also clears its own link; they are
// collected first, as each removal reorders the list. An entity being deleted (or no enemy at all)
// only drops its entry.
void CMusicHolder::AgeFuss() {
  const TIME tmOld = _pTimer->CurrentTick() - tmFussAge;
  std::vector<CEntityPointer> apenAged;
  for (size_t i = 0; i < m_cenFussMakers.size();) {
    CEntity *pen = m_cenFussMakers[i].ep_pen;
    if (pen == nullptr || pen->IsDeleted()) {
      m_cenFussMakers[i] = std::move(m_cenFussMakers.back());
      m_cenFussMakers.pop_back();
      continue;
    }
    if (static_cast<CEnemyBase *>(pen)->m_tmLastFussTime < tmOld) {
      if (apenAged.size() == apenAged.capacity()) apenAged.reserve(apenAged.size() + ctFussGrowth);
      apenAged.emplace_back(pen);
    }
    i++;
  }
  // An entry that no longer links back to the holder (a copy's) is taken out here all the same.
  for (CEntityPointer &pen : apenAged) {
    static_cast<CEnemyBase *>(pen.ep_pen)->RemoveFromFuss();
    RemoveFussMaker(pen.ep_pen);
  }
}

INDEX CMusicHolder::FussScore() const {
  INDEX iScore = 0;
  for (const CEntityPointer &pen : m_cenFussMakers) {
    if (pen.ep_pen == nullptr || pen->IsDeleted()) continue;
    // Truncated at each addition, as an INDEX sum of FLOAT scores: 1.5 + 1.5 is 2.
    iScore = vl::SaturatedIndex((FLOAT)iScore + static_cast<const CEnemyBase *>(pen.ep_pen)->m_iScore);
  }
  return iScore;
}

// ---- the music

void CMusicHolder::SetHeard(INDEX c, INDEX s) {
  const FLOAT fVolume = Fade(c, s) * m_afVolume[c] * fHeard;
  Sound(c, s).SetVolume(fVolume, fVolume);
}

void CMusicHolder::ChangeMusic(MusicType mt, const CTFileName &fnMusic, FLOAT fVolume) {
  const INDEX c = std::clamp((INDEX)mt, (INDEX)0, ctChannels - 1);
  if (!fnMusic.IsEmpty()) m_aiSubChannel[c] = 1 - std::clamp(m_aiSubChannel[c], (INDEX)0, (INDEX)1);
  m_afVolume[c] = fVolume;
  if (fnMusic.IsEmpty()) return;
  const INDEX s = m_aiSubChannel[c];
  CSoundObject &so = Sound(c, s);
  PlaySoundA(so, fnMusic, aChannels[c].slPlayFlags);
  Fade(c, s) = fFadeLow;
  so.Pause();
  so.SetVolume(fFadeLow * fHeard, fFadeLow * fHeard);
}

// A fade's step per pass is measured in ticks: a whole fade takes T / q passes.
double CMusicHolder::FadeExponent() const { return CTimer::TickQuantum / std::max((double)m_tmFade, tmShortestFade); }

void CMusicHolder::FadeOut(INDEX c, INDEX s) {
  CSoundObject &so = Sound(c, s);
  if (!so.IsPlaying() || so.IsPaused()) return;
  FLOAT &fFade = Fade(c, s);
  if (fFade < fFadeLow) {
    so.Pause();
    return;
  }
  fFade = (FLOAT)(fFade * std::pow(dFadeDown, FadeExponent()));
  SetHeard(c, s);
}

void CMusicHolder::FadeIn(INDEX c, INDEX s) {
  CSoundObject &so = Sound(c, s);
  if (!so.IsPlaying()) return;
  if (so.IsPaused()) so.Resume();
  FLOAT &fFade = Fade(c, s);
  if (fFade < fFadeHigh) fFade = std::min((FLOAT)(fFade * std::pow(dFadeUp, FadeExponent())), 1.0f);
  SetHeard(c, s);
}

void CMusicHolder::FadeChannel(INDEX c) {
  if (c == m_mtCurrentMusic) {
    const INDEX s = std::clamp(m_aiSubChannel[c], (INDEX)0, (INDEX)1);
    FadeIn(c, s);
    FadeOut(c, 1 - s);
  } else {
    FadeOut(c, 0);
    FadeOut(c, 1);
  }
}

void CMusicHolder::MusicPass() {
  AgeFuss();
  const FLOAT fScore = (FLOAT)FussScore();
  // An event piece plays once; when it is over the music is light again.
  if (m_mtCurrentMusic == MT_EVENT && !Sound(MT_EVENT, 0).IsPlaying() && !Sound(MT_EVENT, 1).IsPlaying()) {
    m_mtCurrentMusic = MT_LIGHT;
  }
  // Heavy holds until the fight is over: it never steps down to medium.
  if (m_mtCurrentMusic == MT_HEAVY) {
    if (fScore <= 0) m_mtCurrentMusic = MT_LIGHT;
  } else if (m_mtCurrentMusic == MT_MEDIUM) {
    if (fScore <= 0) m_mtCurrentMusic = MT_LIGHT;
    else if (fScore >= m_fScoreHeavy) m_mtCurrentMusic = MT_HEAVY;
  } else if (m_mtCurrentMusic == MT_LIGHT) {
    if (fScore >= m_fScoreHeavy) m_mtCurrentMusic = MT_HEAVY;
    else if (fScore >= m_fScoreMedium) m_mtCurrentMusic = MT_MEDIUM;
  }
  m_tmFade = aChannels[std::clamp((INDEX)m_mtCurrentMusic, (INDEX)0, ctChannels - 1)].tmFade;
  for (INDEX c = 0; c < ctChannels; c++) FadeChannel(c);
}

// ---- the states

BOOL CMusicHolder::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MUSICHOLDER, TEXTURE_MUSICHOLDER);
  if (m_cenFussMakers.capacity() == 0) m_cenFussMakers.reserve(ctFussGrowth);
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitBeforeStart);
}

BOOL CMusicHolder::WaitBeforeStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartMusic); }

BOOL CMusicHolder::StartMusic(const CEntityEvent &__eeInput) {
  for (INDEX c = 0; c < ctChannels; c++) ChangeMusic((MusicType)c, m_afnMusic[c], m_afVolume[c]);
  m_mtCurrentMusic = MT_LIGHT;
  m_afFade0[MT_LIGHT] = fStartFade;
  m_tmFade = tmStartFade;
  FadeChannel(MT_LIGHT);
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitBeforeCounting);
}

BOOL CMusicHolder::WaitBeforeCounting(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCount); }

BOOL CMusicHolder::Count(const CEntityEvent &__eeInput) {
  CountEnemiesAndSecrets();
  return vl::GoOn(*this, stLoopHead);
}

BOOL CMusicHolder::LoopHead(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmPass, stLoopWait); }

// A change of music makes the pass run at once.
BOOL CMusicHolder::LoopWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EChangeMusic>()) {
    const EChangeMusic &ecm = __eeInput.As<EChangeMusic>();
    ChangeMusic(ecm.mtType, ecm.fnMusic, ecm.fVolume);
    if (ecm.bForceStart) m_mtCurrentMusic = (MusicType)std::clamp((INDEX)ecm.mtType, (INDEX)0, ctChannels - 1);
    UnsetTimer();
    return vl::GoOn(*this, stLoopPass);
  }
  return vl::OnTimer(*this, __eeInput, stLoopPass);
}

BOOL CMusicHolder::LoopPass(const CEntityEvent &__eeInput) {
  MusicPass();
  return vl::GoOn(*this, stLoopHead);
}

BOOL CMusicHolder::MainEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the changer

VL_PROPERTIES(CMusicChanger,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 3, m_fnMusic, "Music", 'M', CTFileName("")),
  VL_PROPERTY(FLOAT, 4, m_fVolume, "Volume", 'V', 1.0f),
  VL_PROPERTY_ENUM(MusicType, 5, m_mtType, "Type", 'Y', MT_EVENT),
  VL_PROPERTY(BOOL, 6, m_bForceStart, "Force start", 'F', TRUE))
VL_COMPONENTS(CMusicChanger,
  VL_COMPONENT(MODEL, CMusicChanger::MODEL_MUSICCHANGER, "EFNMModels\\Editor\\MusicChanger.mdl"),
  VL_COMPONENT(TEXTURE, CMusicChanger::TEXTURE_MUSICCHANGER, "EFNMModels\\Editor\\MusicChanger.tex"))
VL_STATES(CMusicChanger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeListening, 0x00e10000),
  VL_STEP(Listen, 0x00e10001),
  VL_STEP(ListenWait, 0x00e10002),
  VL_STEP(MainEnd, 0x00e10003))
VL_CLASS_RECORD(CMusicChanger, vl::names::MusicChanger, "Thumbnails\\MusicChanger.tbn")

BOOL CMusicChanger::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MUSICCHANGER, TEXTURE_MUSICCHANGER);
  const char *strType = MusicType_enum.NameForValue(m_mtType);
  m_strDescription.PrintF("%s: %s (%g)", strType != nullptr ? strType : "", m_fnMusic.FileName().c_str(), m_fVolume);
  return vl::WaitFor(*this, 0.1f, stWaitBeforeListening);
}

BOOL CMusicChanger::WaitBeforeListening(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stListen); }

BOOL CMusicChanger::Listen(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stListenWait); }

// The holder is found by name on each trigger and its class is not checked: it takes what it knows.
BOOL CMusicChanger::ListenWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    CEntity *penHolder = nullptr;
    if (!_pNetwork->GetEntityWithName(MusicHolderName, 0, penHolder) || penHolder == nullptr) {
      CPrintF("No MusicHolder on this level, cannot change music!\n");
      return TRUE;
    }
    EChangeMusic ecm;
    ecm.mtType = m_mtType;
    ecm.fnMusic = m_fnMusic;
    ecm.fVolume = m_fVolume;
    ecm.bForceStart = m_bForceStart;
    penHolder->SendEvent(ecm);
    return TRUE;
  }
  return vl::IsStepEntry(__eeInput);
}

BOOL CMusicChanger::MainEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }
