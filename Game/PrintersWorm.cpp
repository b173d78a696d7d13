// The worm's lines. A worm is its head: the member that is no segment, its members the head and the chain
// of children behind it. Laying out its body adds members before it crawls; that is no growth. Once the
// head has set off on its first step, each tick that ends with more members than the last is a growth
// to that many. The head's destruction, which the recorder saw, is the worm's end.
#include "PrintersWorm.h"
#include "ClassProperty.h"
#include <Vorlund/Common/ClassNames.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

class WormPrinter : public Printer {
public:
  WormPrinter(CWorld &wo, const EntityNames &en) : wp_wo(wo), wp_en(en) {}
  void Start() override { Find(); }
  void LevelChanged(const CTString &) override { Find(); }
  void Tick() override {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; wp_iCreated < aeCreated.size(); wp_iCreated++) {
      if (const CEntity *pen = wp_wo.EntityFromID((ULONG)aeCreated[wp_iCreated].slID)) Watch(pen);
    }
    const std::vector<CRecordedEntity> &aeDestroyed = _pRecorder->rec_aeDestroyed;
    for (; wp_iDestroyed < aeDestroyed.size(); wp_iDestroyed++) {
      const CRecordedEntity &re = aeDestroyed[wp_iDestroyed];
      auto it = std::find_if(wp_ah.begin(), wp_ah.end(), [&](const Head &h) { return (SLONG)h.h_ulID == re.slID; });
      if (it == wp_ah.end()) continue;
      CHostLine("worm ends").Tick(re.iTick).Entity("worm", wp_en.Of(re.slID)).Text(" ends").Print();
      wp_ah.erase(it);
    }
    for (Head &h : wp_ah) {
      const CEntity *pen = wp_wo.EntityFromID(h.h_ulID);
      if (pen == nullptr || pen->IsDeleted()) continue;
      const INDEX ct = Members(pen);
      if (!h.h_bCrawling) {
        const CEntityPointer *ppenNext = wp_cpNextMarker.Of(pen);
        h.h_bCrawling = ppenNext != nullptr && ppenNext->ep_pen != nullptr;
      } else if (ct > h.h_ctMembers) {
        CHostLine("worm grows").Tick(_pTimer->tm_iTick).Entity("worm", wp_en.Of((SLONG)h.h_ulID))
            .Field("members", ct, " grows to " + std::to_string(ct) + " members").Print();
      }
      h.h_ctMembers = ct;
    }
  }
  // The recorder has let go of the entities made and destroyed that were looked at.
  void Forget() override { wp_iCreated = wp_iDestroyed = 0; }

private:
  struct Head {
    ULONG h_ulID;
    INDEX h_ctMembers;
    bool h_bCrawling;  // it has set off on a step: its body is laid out
  };
  CWorld &wp_wo;
  const EntityNames &wp_en;
  ClassProperty<CEntityProperty::EPT_BOOL> wp_cpSegment{vl::names::Worm, "m_bSegment"};
  PointerProperty wp_cpChild{vl::names::Worm, "m_penChild"};
  PointerProperty wp_cpNextMarker{vl::names::Worm, "m_penNextMarker"};
  std::vector<Head> wp_ah;
  size_t wp_iCreated = 0, wp_iDestroyed = 0;  // the recorder's records looked at

  void Find() {
    wp_ah.clear();
    wp_iCreated = _pRecorder->rec_aeCreated.size();
    wp_iDestroyed = _pRecorder->rec_aeDestroyed.size();
    wp_wo.ForEachEntity([&](CEntity *pen) { Watch(pen); });
  }
  // A head: a worm that is no segment. (A segment is made one before it is initialised.)
  void Watch(const CEntity *pen) {
    if (pen->IsDeleted() || !pen->IsOfClass(vl::names::Worm)) return;
    const BOOL *pbSegment = wp_cpSegment.Of(pen);
    if (pbSegment == nullptr || *pbSegment) return;
    if (std::any_of(wp_ah.begin(), wp_ah.end(), [&](const Head &h) { return h.h_ulID == pen->en_ulID; })) return;
    wp_ah.push_back({.h_ulID = pen->en_ulID, .h_ctMembers = Members(pen), .h_bCrawling = false});
  }
  // The head and its chain of children, walked one by one; a chain is never longer than the world.
  INDEX Members(const CEntity *penHead) const {
    INDEX ct = 0;
    const INDEX ctMost = (INDEX)wp_wo.EntityCount();
    for (const CEntity *pen = penHead; pen != nullptr && ct <= ctMost; ct++) {
      const CEntityPointer *ppenChild = wp_cpChild.Of(pen);
      pen = ppenChild != nullptr ? ppenChild->ep_pen : nullptr;
    }
    return ct;
  }
};

}  // namespace

std::unique_ptr<Printer> MakeWormPrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<WormPrinter>(wo, en); }
