/*
 * Puts up a scroll that passes the name of a message file to whoever collects it. The name is
 * tested against the data root at set-up and again at pick-up; one that fails is not sent on,
 * though the pick-up itself goes ahead. Main prepares the model and the sound before the item loop
 * starts.
 */
#include <Vorlund/Common/CompMessage.h>
#include <Vorlund/Items/MessageItem.h>
#include <Vorlund/Particles/Particles.h>

VL_PROPERTIES(CMessageItem,
  VL_PROPERTY(STRING, 1, m_strItemName, "Name", 'N', CTString("MessageItem")),
  VL_PROPERTY(STRING, 2, m_strMessageDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 3, m_fnmMessage, "Message", 'M', CTFileName("")),
  VL_PROPERTY(INDEX, 4, m_iSoundComponent, "", 0, 0))
VL_COMPONENTS(CMessageItem,
  VL_COMPONENT(CLASS, CMessageItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CMessageItem::MODEL_ITEM, "EFNMModels\\Items\\Pergament\\Pergament.mdl"),
  VL_COMPONENT(TEXTURE, CMessageItem::TEXTURE_ITEM, "EFNMModels\\Items\\Pergament\\Pergament.tex"),
  VL_COMPONENT(TEXTURE, CMessageItem::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CMessageItem::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(SOUND, CMessageItem::SOUND_PICK, "EFNMSounds\\Items\\Key.wav"))
VL_STATES(CMessageItem,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03270001, CItem::stItemCollected))
VL_CLASS_RECORD(CMessageItem, vl::names::MessageItem, "Thumbnails\\MessageItem.tbn")

namespace {

constexpr FLOAT PARTICLES_SIZE = 0.9f, PARTICLES_HEIGHT = 0.7f;
constexpr INDEX CT_PARTICLES = 32;

}  // namespace

void CMessageItem::Precache() { PrecacheSound(SOUND_PICK); }

// The scroll's particles show to everybody, in every game mode.
void CMessageItem::RenderParticles() {
  if (GetRenderType() == RT_MODEL) Particles_Stardust(this, PARTICLES_SIZE, PARTICLES_HEIGHT, PT_STAR08, CT_PARTICLES);
}

BOOL CMessageItem::FillEntityStatistics(CEntityStatistics *pes) {
  // A fixed name, so scrolls are counted alike whatever m_strItemName says.
  pes->es_strName = "Pergament";
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 1.0f;
  pes->es_iScore = 0;
  return TRUE;
}

void CMessageItem::SetupItemModel() {
  SetRespawnDelay(10.0f);
  if (!IsMessageBelowDataRoot(m_fnmMessage)) {
    // Has to come before the name is replaced, as it prints the refused one.
    WarningMessage("%s: the message \"%s\" is not a file below the data root; the scroll holds none\n",
                   GetClassName(), m_fnmMessage.c_str());
    // Done before the description is taken from the name, so a refused file leaves no trace there.
    m_fnmMessage = CTFileName("");
  }
  m_strMessageDescription = m_fnmMessage.FileName();
  AddItem(MODEL_ITEM, TEXTURE_ITEM, 0, 0, 0);
  AddFlare(MODEL_FLARE, TEXTURE_FLARE, FLOAT3D(0, 0.2f, 0), FLOAT3D(1, 1, 0.3f));
  StretchItem(FLOAT3D(1, 1, 1));
  m_iSoundComponent = SOUND_PICK;
}

BOOL CMessageItem::Main(const CEntityEvent &__eeInput) {
  StartOnHolder(1, 0);
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CMessageItem::ItemCollected(const CEntityEvent &__eeInput) {
  // If the test below fails, fnmMessage stays as the event's constructor left it.
  EMessageItem eMessage;
  // The name may have been changed since the set-up (a loaded game, a property changer).
  if (IsMessageBelowDataRoot(m_fnmMessage)) eMessage.fnmMessage = m_fnmMessage;
  // Called with or without a message. Other than for a key, no pu_strFeedback is given, so that
  // field keeps its default.
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eMessage, {.pu_idSound = m_iSoundComponent});
  return TRUE;
}
