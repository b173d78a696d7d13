/*
 * Runs a switch as a waiting loop that calls short procedures. Main sets up the model and jumps to
 * the loop of the switch's type; the loop arms the switch and answers triggers, EStart and EStop
 * by calling SwitchOn or SwitchOff. Those play the animation, flip m_bSwitchON, send the target
 * its event and wait the animation out, and their return brings the loop an EReturn that decides
 * whether the switch is armed again. m_bUseable is that arming, and m_penCaused carries the
 * trigger's causer to the event sent.
 */
#include <Vorlund/Movers/Switch.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Movers/ModelDestruction.h>

VL_ENUM_DESCRIPTOR(SwitchType, {SWT_ONCE, "Once"}, {SWT_ONOFF, "On/Off"});
template VL_API void ClearToDefault<SwitchType>(SwitchType &);

namespace {
constexpr ULONG colTargetLink = 0x00007FFFu;
}  // namespace

// After the model holder's rows.
VL_PROPERTIES(CSwitch,
  VL_PROPERTY(ANIMATION, 4, m_iModelONAnimation, "Model ON animation", 'D', 0),
  VL_PROPERTY(ANIMATION, 5, m_iTextureONAnimation, "Texture ON animation", 0, 0),
  VL_PROPERTY(ANIMATION, 6, m_iModelOFFAnimation, "Model OFF animation", 'G', 0),
  VL_PROPERTY(ANIMATION, 7, m_iTextureOFFAnimation, "Texture OFF animation", 0, 0),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 10, m_penTarget, "ON-OFF Target", 'T', colTargetLink, 0, nullptr),
  VL_PROPERTY_ENUM(EventEType, 11, m_eetEvent, "ON  Event type", 'U', EET_START),
  VL_PROPERTY_ENUM(EventEType, 12, m_eetOffEvent, "OFF Event type", 'I', EET_IGNORE),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 13, m_penOffTarget, "OFF Target", 0, colTargetLink, 0, nullptr),
  VL_PROPERTY_ENUM(SwitchType, 18, m_swtType, "Type", 'Y', SWT_ONOFF),
  VL_PROPERTY(STRING, 19, m_strMessage, "Message", 'M', CTString("")),
  VL_PROPERTY(BOOL, 20, m_bSwitchON, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 21, m_penCaused, "", 0, nullptr),
  VL_PROPERTY(BOOL, 22, m_bUseable, "", 0, FALSE),
  VL_PROPERTY(BOOL, 23, m_bInvisible, "Invisible", 0, FALSE))
VL_NO_COMPONENTS(CSwitch)
VL_STATES(CSwitch,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(SwitchOn, 0x00d10000),
  VL_STEP(SwitchOnWait, 0x00d10001),
  VL_STEP(SwitchOnEnd, 0x00d10002),
  VL_PROCEDURE(SwitchOff, 0x00d10003),
  VL_STEP(SwitchOffWait, 0x00d10004),
  VL_STEP(SwitchOffEnd, 0x00d10005),
  VL_PROCEDURE(OnceLoop, 0x00d10006),
  VL_STEP(OnceWait, 0x00d10007),
  VL_STEP(AfterOnceLoop, 0x00d10008),
  VL_PROCEDURE(OnOffLoop, 0x00d10009),
  VL_STEP(OnOffWait, 0x00d1000a),
  VL_STEP(AfterOnOffLoop, 0x00d1000b))
VL_CLASS_RECORD(CSwitch, vl::names::Switch, "Thumbnails\\Switch.tbn")

SLONG CSwitch::GetUsedMemory() { return CModelHolder2::GetUsedMemory() + (SLONG)m_strMessage.Length() + 56; }

CAnimData *CSwitch::GetAnimData(SLONG slPropertyOffset) {
  CModelObject *pmo = GetModelObject();
  // The editor's animation lists are told apart by the property's offset in the class: model rows
  // read the model's data, texture rows its texture's, and any other property is left to the
  // holder.
  const BOOL bModel = slPropertyOffset == (SLONG)offsetof(CSwitch, m_iModelONAnimation) ||
                      slPropertyOffset == (SLONG)offsetof(CSwitch, m_iModelOFFAnimation);
  const BOOL bTexture = slPropertyOffset == (SLONG)offsetof(CSwitch, m_iTextureONAnimation) ||
                        slPropertyOffset == (SLONG)offsetof(CSwitch, m_iTextureOFFAnimation);
  if (bModel) return pmo != nullptr ? pmo->GetData() : nullptr;
  if (bTexture) return pmo != nullptr ? pmo->mo_toTexture.GetData() : nullptr;
  return CModelHolder2::GetAnimData(slPropertyOffset);
}

// ---- Main and the two loops

// The holder's own Main does not run: no fade, no check of the destruction's class. The health is the
// destruction's, as a holder's is, so that only the kicks that would break a holder break a switch.
BOOL CSwitch::Main(const CEntityEvent &__eeInput) {
  SetupModel();
  if (m_bInvisible) SwitchToEditorModel();
  if (const CModelDestruction *pmd = GetDestructionEntity()) SetHealth(pmd->m_fHealth);
  // The jump replaces Main, so the chosen loop is the state that later procedures return to. The
  // type is read only here; changing m_swtType afterwards does not move a running switch to the
  // other loop.
  Jump(m_swtType == SWT_ONCE ? stOnceLoop : stOnOffLoop, TRUE, EVoid());
  return TRUE;
}

// A refused trigger changes nothing. An accepted one disarms the switch and stores the causer
// before the caller starts a procedure, because SwitchOn and SwitchOff pass m_penCaused on with
// their event.
BOOL CSwitch::TakesTrigger(const CEntityEvent &ee) {
  CEntity *penCaused = ee.As<ETrigger>().penCaused;
  if (penCaused == nullptr || !(penCaused->GetFlags() & ENF_ALIVE) || !m_bUseable) return FALSE;
  m_bUseable = FALSE;
  m_penCaused = penCaused;
  return TRUE;
}

BOOL CSwitch::OnceLoop(const CEntityEvent &__eeInput) {
  m_bUseable = TRUE;
  return vl::WaitForEvents(*this, stOnceWait);
}

// Once on, it is armed again only after it has been switched off.
BOOL CSwitch::OnceWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<EReturn>()) {
    // A trigger turns the switch on, so its return leaves m_bUseable FALSE and further triggers
    // are refused. An EStop then runs SwitchOff, m_bSwitchON becomes FALSE, and that return arms
    // the switch again.
    m_bUseable = !m_bSwitchON;
    return TRUE;
  }
  if (__eeInput.Is<ETrigger>()) {
    if (TakesTrigger(__eeInput)) Call(stSwitchOn, TRUE, EVoid());
    return TRUE;
  }
  // Neither event checks m_bUseable, so a spent switch can still be turned off. Neither stores a
  // causer: the target gets the one from the last accepted trigger, or null if there was none.
  if (__eeInput.Is<EStart>() || __eeInput.Is<EStop>()) {
    m_bUseable = FALSE;
    Call(__eeInput.Is<EStart>() ? stSwitchOn : stSwitchOff, TRUE, EVoid());
    return TRUE;
  }
  return FALSE;
}

BOOL CSwitch::AfterOnceLoop(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CSwitch::OnOffLoop(const CEntityEvent &__eeInput) {
  m_bUseable = TRUE;
  return vl::WaitForEvents(*this, stOnOffWait);
}

BOOL CSwitch::OnOffWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<EReturn>()) {
    m_bUseable = TRUE;
    return TRUE;
  }
  if (__eeInput.Is<ETrigger>()) {
    // The direction comes from the present state, so a trigger after an EStart switches off rather
    // than on again.
    if (TakesTrigger(__eeInput)) Call(m_bSwitchON ? stSwitchOff : stSwitchOn, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EStart>() || __eeInput.Is<EStop>()) {
    m_bUseable = FALSE;
    Call(__eeInput.Is<EStart>() ? stSwitchOn : stSwitchOff, TRUE, EVoid());
    return TRUE;
  }
  // Also while an animation plays: the procedure above ends.
  if (__eeInput.Is<EDeath>()) {
    // Without a destruction, or when DeathStands refuses it, the death is consumed and the loop
    // goes on. Otherwise the jump leaves the loop for the holder's dying state. OnceWait has no
    // such branch and leaves a death unhandled.
    if (m_penDestruction != nullptr && DeathStands(__eeInput.As<EDeath>())) Jump(CModelHolder2::stDie, TRUE, EVoid());
    return TRUE;
  }
  return FALSE;
}

BOOL CSwitch::AfterOnOffLoop(const CEntityEvent &__eeInput) { return TRUE; }

// ---- switching on and off

void CSwitch::PlayAnimations(INDEX iModelAnim, INDEX iTextureAnim) {
  CModelObject &mo = *GetModelObject();
  mo.PlayAnim(iModelAnim, AOF_ONCE);
  mo.mo_toTexture.PlayAnim(iTextureAnim, AOF_ONCE);
}

// Returning FALSE for a death lets it reach the loop below this procedure. The result of OnTimer
// is dropped and TRUE returned, so a trigger, EStart or EStop that comes during the animation is
// consumed and not kept for later.
BOOL CSwitch::AnimationWait(const CEntityEvent &ee, SLONG slEnd) {
  if (ee.Is<EDeath>()) return FALSE;
  vl::OnTimer(*this, ee, [&] {
    UnsetTimer();
    return vl::GoOn(*this, slEnd);
  });
  return TRUE;
}

// An EVoid, not an EReturn: the loop stays disarmed until a later procedure returns.
BOOL CSwitch::SwitchOn(const CEntityEvent &__eeInput) {
  if (m_bSwitchON) return vl::Done(*this, EVoid());
  PlayAnimations(m_iModelONAnimation, m_iTextureONAnimation);
  m_bSwitchON = TRUE;
  // The event goes out as the animation starts, not when it ends, and m_bSwitchON is already TRUE
  // by then.
  SendToTarget(m_penTarget, m_eetEvent, m_penCaused);
  // Only the model animation's length sets the wait; a longer texture animation does not hold the
  // switch back.
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(m_iModelONAnimation), stSwitchOnWait);
}

BOOL CSwitch::SwitchOnWait(const CEntityEvent &__eeInput) { return AnimationWait(__eeInput, stSwitchOnEnd); }
// Unlike the EVoid of the early exit, this plain end reaches the loop as the EReturn that updates
// m_bUseable.
BOOL CSwitch::SwitchOnEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CSwitch::SwitchOff(const CEntityEvent &__eeInput) {
  if (!m_bSwitchON) return vl::Done(*this, EVoid());
  PlayAnimations(m_iModelOFFAnimation, m_iTextureOFFAnimation);
  m_bSwitchON = FALSE;
  // With no OFF target, the ON target gets the OFF event too, so one door can be both opened and
  // closed by a single link. With one set, the ON target hears nothing of the switching off.
  SendToTarget(m_penOffTarget != nullptr ? m_penOffTarget : m_penTarget, m_eetOffEvent, m_penCaused);
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(m_iModelOFFAnimation), stSwitchOffWait);
}

BOOL CSwitch::SwitchOffWait(const CEntityEvent &__eeInput) { return AnimationWait(__eeInput, stSwitchOffEnd); }
BOOL CSwitch::SwitchOffEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }
