/*
 * Runs an item that hands over eight counts of ammunition in one go. Main brings the counts into
 * their limits, sets up the look and the description and enters the item loop; ItemCollected
 * copies the counts into one event for whoever touched the pack. The table _apcCounts ties each
 * count to its description text and its value, and both the set-up and the statistics walk it.
 */
#include <Vorlund/Items/AmmoPack.h>
#include <Vorlund/Common/PropertyLimits.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>


VL_ENUM_DESCRIPTOR(AmmoPackType, {APT_CUSTOM, "Custom pack"}, {APT_VALKOR, "Valkor pack"});
template VL_API void ClearToDefault<AmmoPackType>(AmmoPackType &);

// The counts default to their largest values, so a pack the designer leaves alone is a full one,
// and leaving a kind out means setting it to 0.
VL_PROPERTIES(CAmmoPack,
  VL_PROPERTY_ENUM(AmmoPackType, 1, m_eType, "Type", 'Y', APT_CUSTOM),
  VL_PROPERTY(INDEX, 10, m_iShells, "Shells", 'S', CAmmoPack::MAX_SHELLS),
  VL_PROPERTY(INDEX, 11, m_iBullets, "Bullets", 'B', CAmmoPack::MAX_BULLETS),
  VL_PROPERTY(INDEX, 12, m_iRockets, "Rockets", 'C', CAmmoPack::MAX_ROCKETS),
  VL_PROPERTY(INDEX, 13, m_iGrenades, "Grenades", 'G', CAmmoPack::MAX_GRENADES),
  VL_PROPERTY(INDEX, 14, m_iNapalm, "Napalm", 'P', CAmmoPack::MAX_NAPALM),
  VL_PROPERTY(INDEX, 15, m_iElectricity, "Electricity", 'E', CAmmoPack::MAX_ELECTRICITY),
  VL_PROPERTY(INDEX, 16, m_iIronBalls, "Iron balls", 'I', CAmmoPack::MAX_IRONBALLS),
  VL_PROPERTY(INDEX, 17, m_iSniperBullets, "Sniper bullets", 'N', CAmmoPack::MAX_SNIPERBULLETS))
// No count below none or above a full pack, whoever sets it.
VL_PROPERTY_LIMITS(CAmmoPack,
  {&CAmmoPack::m_iShells, 0, CAmmoPack::MAX_SHELLS},
  {&CAmmoPack::m_iBullets, 0, CAmmoPack::MAX_BULLETS},
  {&CAmmoPack::m_iRockets, 0, CAmmoPack::MAX_ROCKETS},
  {&CAmmoPack::m_iGrenades, 0, CAmmoPack::MAX_GRENADES},
  {&CAmmoPack::m_iNapalm, 0, CAmmoPack::MAX_NAPALM},
  {&CAmmoPack::m_iElectricity, 0, CAmmoPack::MAX_ELECTRICITY},
  {&CAmmoPack::m_iIronBalls, 0, CAmmoPack::MAX_IRONBALLS},
  {&CAmmoPack::m_iSniperBullets, 0, CAmmoPack::MAX_SNIPERBULLETS})
VL_COMPONENTS(CAmmoPack,
  VL_COMPONENT(CLASS, CAmmoPack::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CAmmoPack::MODEL_BACKPACK, "EFNMModels\\Items\\PowerUps\\BackPack\\BackPack.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoPack::TEXTURE_BACKPACK, "EFNMModels\\Items\\PowerUps\\BackPack\\BackPack.tex"),
  VL_COMPONENT(MODEL, CAmmoPack::MODEL_VALKORPACK, "EFNMModels\\Items\\PowerUps\\ValkorPack\\ValkorPack.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoPack::TEXTURE_VALKORPACK, "EFNMModels\\Items\\PowerUps\\ValkorPack\\ValkorPack.tex"),
  VL_COMPONENT(TEXTURE, CAmmoPack::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CAmmoPack::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(SOUND, CAmmoPack::SOUND_PICK, "EFNMSounds\\Items\\Ammo.wav"))
VL_STATES(CAmmoPack,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03260001, CItem::stItemCollected))
VL_CLASS_RECORD(CAmmoPack, vl::names::AmmoPack, "Thumbnails\\AmmoPack.tbn")

namespace {

// The eight counts in the order of the pack's event.
struct PackCount {
  // A pointer to member, not to a value: with this->* it reads the same count from whichever pack
  // is being handled, so one constant table serves them all.
  INDEX CAmmoPack::*pc_piCount;
  // Has to hold a %s and then a %d, because SetupItemModel passes the text so far and the count in
  // that order.
  const char *pc_strDescription;  // appended to the description so far
  INDEX pc_iValueEach;            // the statistics' value of one unit
};
// ItemCollected and the summary text in FillEntityStatistics name the eight counts by hand, so a
// new kind needs adding there as well as here.
const PackCount _apcCounts[] = {
  {&CAmmoPack::m_iShells, "%s: Shells (%d)", 70},
  {&CAmmoPack::m_iBullets, "%s: Bullets (%d)", 10},
  {&CAmmoPack::m_iRockets, "%s: Rockets (%d)", 150},
  {&CAmmoPack::m_iGrenades, "%s: Grenades (%d)", 150},
  {&CAmmoPack::m_iNapalm, "%s: Napalm (%d)", 200},
  {&CAmmoPack::m_iElectricity, "%s: Electricity (%d)", 250},
  {&CAmmoPack::m_iIronBalls, "%s: Iron balls (%d)", 700},
  {&CAmmoPack::m_iSniperBullets, "%s: Sniper bullets (%d)", 200},
};

constexpr FLOAT PARTICLES_SIZE = 1.5f, PARTICLES_HEIGHT = 1.25f;
constexpr INDEX CT_PARTICLES = 10;

}  // namespace

void CAmmoPack::Precache() { PrecacheSound(SOUND_PICK); }

void CAmmoPack::RenderParticles() {
  if (ItemParticlesShown()) Particles_Spiral(this, PARTICLES_SIZE, PARTICLES_HEIGHT, PT_STAR04, CT_PARTICLES);
}

BOOL CAmmoPack::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = CTString::Format(
      "Back pack: %d Shells, %d Bullets, %d Rockets, %d Grenades, %d Napalm, %d Electricity, %d Iron balls, %d Sniper "
      "bullets",
      (int)m_iShells, (int)m_iBullets, (int)m_iRockets, (int)m_iGrenades, (int)m_iNapalm, (int)m_iElectricity,
      (int)m_iIronBalls, (int)m_iSniperBullets);
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  // Wide enough for counts that no set-up has clamped yet.
  SQUAD llValue = 0;
  // The cast comes before the multiplication, so the product is already formed in SQUAD. A full
  // pack comes to 258000: 7000 for shells, 5000 for bullets, 7500 each for rockets and grenades,
  // 100000 each for napalm and electricity, 21000 for iron balls and 10000 for sniper bullets.
  for (const PackCount &pc : _apcCounts) llValue += (SQUAD)(this->*pc.pc_piCount) * pc.pc_iValueEach;
  pes->es_fValue = (FLOAT)llValue;
  pes->es_iScore = 0;
  return TRUE;
}

void CAmmoPack::AdjustDifficulty() {
  // The argument says whether the pack is needed, hence the negation: with infinite ammunition it
  // is not.
  GoUnlessNeeded(!SP_BOOL(SP_INFINITE_AMMO));
}

void CAmmoPack::SetupItemModel() {
  static const struct {
    AmmoPackType eType;
    const char *strDescription;
    SLONG idModel, idTexture;
  } aLooks[] = {{APT_CUSTOM, "Custom:", MODEL_BACKPACK, TEXTURE_BACKPACK},
                {APT_VALKOR, "Valkor:", MODEL_VALKORPACK, TEXTURE_VALKORPACK}};
  for (const auto &l : aLooks) {
    if (l.eType != m_eType) continue;
    // Replaces the old text, so the counts appended further down start from the bare label and a
    // repeated set-up does not pile them up.
    m_strDescription = l.strDescription;
    AddItem(l.idModel, l.idTexture, 0, 0, 0);
    AddFlare(MODEL_FLARE, TEXTURE_FLARE, FLOAT3D(0, 0.75f, 0), FLOAT3D(2, 2, 1.3f));
    StretchItem(FLOAT3D(0.5f, 0.5f, 0.5f));
  }
  m_fAmount = 1;
  SetRespawnDelay(30.0f);
  for (const PackCount &pc : _apcCounts) {
    const INDEX iCount = this->*pc.pc_piCount;
    // A kind with none in the pack is left out; 20 bullets add ": Bullets (20)". Format has read
    // the old text by the time the assignment replaces it.
    if (iCount != 0) m_strDescription = CTString::Format(pc.pc_strDescription, m_strDescription.c_str(), (int)iCount);
  }
}

BOOL CAmmoPack::Main(const CEntityEvent &__eeInput) {
  // The limits come first because the description is built from the counts and the event copies
  // them as they stand: 600 bullets are cut to 500 before either sees them.
  vl::KeepInLimits(*this);
  StartOnHolder(2, 1);
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CAmmoPack::ItemCollected(const CEntityEvent &__eeInput) {
  // The event gets copies, so the pack keeps its own counts and can give the same again if it
  // stays.
  EAmmoPackItem ePack;
  ePack.iShells = m_iShells;
  ePack.iBullets = m_iBullets;
  ePack.iRockets = m_iRockets;
  ePack.iGrenades = m_iGrenades;
  ePack.iNapalm = m_iNapalm;
  ePack.iElectricity = m_iElectricity;
  ePack.iIronBalls = m_iIronBalls;
  ePack.iSniperBullets = m_iSniperBullets;
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, ePack,
           {.pu_bStays = SP_BOOL(SP_AMMO_STAYS), .pu_idSound = SOUND_PICK});
  return TRUE;
}
