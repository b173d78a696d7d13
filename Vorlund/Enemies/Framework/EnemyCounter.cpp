/*
 * Counts triggers down to zero and holds the music holder's counter slot meanwhile. After a short
 * wait the entity stays in one waiting state, where start, trigger and stop events drive the
 * count. m_iCount carries the whole state: -1 before the first start, above zero while counting, 0
 * once finished or stopped.
 */
#include <Vorlund/Enemies/Framework/EnemyCounter.h>
#include <Vorlund/Logic/MusicHolder.h>

VL_PROPERTIES(CEnemyCounter,
  VL_PROPERTY(ENTITYPTR, 1, m_penMusicHolder, "", 0, nullptr),
  VL_PROPERTY(STRING, 2, m_strName, "Name", 'N', ""),
  VL_PROPERTY(INDEX, 4, m_iCountFrom, "Count start", 'A', 100),
  VL_PROPERTY(INDEX, 5, m_iCount, "", 0, -1))
VL_COMPONENTS(CEnemyCounter,
  VL_COMPONENT(SOUND, CEnemyCounter::SOUND_SELECT, "EFNMSounds\\Menu\\Select.wav"),
  VL_COMPONENT(MODEL, CEnemyCounter::MODEL_COUNTER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CEnemyCounter::TEXTURE_COUNTER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CEnemyCounter,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeCounting, 0x01530000),
  VL_STEP(ListenForCounts, 0x01530001),
  VL_STEP(Count, 0x01530002),
  VL_STEP(AfterCounting, 0x01530003))
VL_CLASS_RECORD(CEnemyCounter, vl::names::EnemyCounter, "Thumbnails\\Counter.tbn")

const CTString &CEnemyCounter::GetName() const { return m_strName; }
BOOL CEnemyCounter::IsTargetable() const { return TRUE; }

CMusicHolder *CEnemyCounter::FindMusicHolder() {
  if (m_penMusicHolder == nullptr) {
    CEntity *pen = nullptr;
    _pNetwork->GetEntityWithName(MusicHolderName, 0, pen);
    // An entity of that name but another class casts to null, so nothing is kept and the next call
    // searches again.
    m_penMusicHolder = dynamic_cast<CMusicHolder *>(pen);
  }
  return dynamic_cast<CMusicHolder *>(m_penMusicHolder.ep_pen);
}

// Without a music holder the counter never counts, and every trigger tries again.
void CEnemyCounter::StartCount() {
  CMusicHolder *pmh = FindMusicHolder();
  if (pmh == nullptr) return;
  // Takes the slot over from whichever counter held it.
  pmh->m_penCounter = this;
  m_iCount = m_iCountFrom;
}

void CEnemyCounter::DecrementCount() {
  // Leaves both -1 and 0 as they are, so a count that could not start stays at -1.
  if (m_iCount > 0) m_iCount--;
}

// The slot is this counter's only while it holds it: a counter started later keeps counting there.
void CEnemyCounter::StopCount() {
  CMusicHolder *pmh = FindMusicHolder();
  if (pmh == nullptr) return;
  // With 0 rather than -1, later triggers do not start a new count; only EStart does.
  m_iCount = 0;
  if (pmh->m_penCounter == this) pmh->m_penCounter = nullptr;
}

BOOL CEnemyCounter::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_COUNTER, TEXTURE_COUNTER);
  return vl::WaitFor(*this, 0.1f, stWaitBeforeCounting);
}

BOOL CEnemyCounter::WaitBeforeCounting(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stListenForCounts); }

BOOL CEnemyCounter::ListenForCounts(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stCount); }

// The first trigger starts the count and counts its own event at once.
BOOL CEnemyCounter::Count(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EStart::Code: StartCount(); return TRUE;
    case ETrigger::Code:
      // With a start of 100 the first trigger leaves 99, while EStart leaves the full 100. With a
      // start of 1 the first trigger also ends the count.
      if (m_iCount == -1) StartCount();
      DecrementCount();
      if (m_iCount == 0) StopCount();
      return TRUE;
    case EStop::Code: StopCount(); return TRUE;
    default: return FALSE;
  }
}

// The wait never ends.
BOOL CEnemyCounter::AfterCounting(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
