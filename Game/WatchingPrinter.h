#pragma once
// The printers that watch entities of some classes after each tick, a line when what they watch changes.
#include "Printers.h"
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

// A printer of the entities of some classes, a line when what it watches of one changes. It keeps its
// own list of the entities it watches, in the world's order, with those each tick made added: a tick
// costs what the watched cost, not what the world holds. What it needs of a class (whether its entities
// are watched, where they keep what is read) is found once per class. At the start, and after a level
// change, which puts the entities it carries after the new level's, it watches the world as it is then;
// one watched before keeps what was seen of it. W has the entity's ID as w_ulID; C is what the printer
// finds of a class.
template <class W, class C> class WatchingPrinter : public Printer {
public:
  WatchingPrinter(CWorld &wo, const EntityNames &en) : wp_wo(wo), wp_en(en) {}
  void Start() override { Find(); }
  void LevelChanged(const CTString &) override { Find(); }
  void Tick() override {
    // The world puts each entity it makes after those it has, in the order the recorder lists them.
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; wp_iCreated < aeCreated.size(); wp_iCreated++) {
      if (const CEntity *pen = wp_wo.EntityFromID((ULONG)aeCreated[wp_iCreated].slID)) Watch(pen);
    }
    std::erase_if(wp_aw, [&](W &w) {
      const CEntity *pen = wp_wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      See(pen, w);
      return false;
    });
  }
  // The recorder has let go of the entities made that were looked at.
  void Forget() override { wp_iCreated = 0; }

protected:
  CWorld &wp_wo;
  const EntityNames &wp_en;

  virtual C OfClass(const CEntity *pen) const = 0;
  // What is watched of an entity of a class, if anything.
  virtual std::optional<W> WatchOf(const CEntity *pen, const C &c) const = 0;
  // A watched entity still in the world after the tick.
  virtual void See(const CEntity *pen, W &w) const = 0;

private:
  std::vector<W> wp_aw;
  std::unordered_map<const CDLLEntityClass *, C> wp_mapClasses;
  size_t wp_iCreated = 0;  // the recorder's entities made that have been looked at

  void Find() {
    std::unordered_map<ULONG, W> mapBefore;
    for (const W &w : wp_aw) mapBefore.emplace(w.w_ulID, w);
    wp_aw.clear();
    wp_wo.ForEachEntity([&](CEntity *pen) {
      auto it = mapBefore.find(pen->en_ulID);
      if (it != mapBefore.end()) wp_aw.push_back(it->second);
      else Watch(pen);
    });
    wp_iCreated = _pRecorder->rec_aeCreated.size();
  }
  void Watch(const CEntity *pen) {
    auto it = wp_mapClasses.find(pen->en_pdecClass);
    if (it == wp_mapClasses.end()) it = wp_mapClasses.emplace(pen->en_pdecClass, OfClass(pen)).first;
    if (std::optional<W> ow = WatchOf(pen, it->second)) wp_aw.push_back(*ow);
  }
};
