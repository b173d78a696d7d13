/*
 * Ranks candidates by how few edits turn one of their names into the wanted one. Both sides are
 * folded first, then compared in a one-row distance table; the result holds indices into the
 * candidates, not names.
 */
#include <Engine/Base/NearestNames.h>
#include <algorithm>
#include <cctype>

std::string FoldedName(std::string_view str) {
  std::string strFolded;
  for (char ch : str) {
    if (!isspace((unsigned char)ch)) strFolded += (char)tolower((unsigned char)ch);
  }
  return strFolded;
}

size_t EditDistance(std::string_view strA, std::string_view strB) {
  // One row of the table at a time: the distances of strA's prefixes to strB's prefix so far.
  std::vector<size_t> actRow(strA.size() + 1);
  // Against an empty strB, a prefix costs its own length in deletions.
  for (size_t i = 0; i <= strA.size(); i++) actRow[i] = i;
  for (size_t j = 1; j <= strB.size(); j++) {
    size_t ctDiagonal = actRow[0];
    actRow[0] = j;
    for (size_t i = 1; i <= strA.size(); i++) {
      const size_t ctAbove = actRow[i];
      // Here actRow[i] still belongs to strB's shorter prefix, actRow[i - 1] is already new, and
      // ctDiagonal is the old actRow[i - 1], saved before it was overwritten.
      actRow[i] = std::min({actRow[i] + 1, actRow[i - 1] + 1, ctDiagonal + (strA[i - 1] == strB[j - 1] ? 0 : 1)});
      ctDiagonal = ctAbove;
    }
  }
  return actRow[strA.size()];
}

std::vector<size_t> NearestNames(std::string_view strWanted, const std::vector<std::vector<std::string>> &aastrNames, size_t ctMost) {
  const std::string strFolded = FoldedName(strWanted);
  std::vector<std::pair<size_t, size_t>> aDistances;  // distance, candidate
  for (size_t i = 0; i < aastrNames.size(); i++) {
    // Without names the distance would stay SIZE_MAX, yet the candidate could still fill a free
    // place in the result.
    if (aastrNames[i].empty()) continue;
    size_t ctNearest = SIZE_MAX;
    for (const std::string &strName : aastrNames[i]) ctNearest = std::min(ctNearest, EditDistance(strFolded, FoldedName(strName)));
    aDistances.emplace_back(ctNearest, i);
  }
  std::stable_sort(aDistances.begin(), aDistances.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<size_t> ai;
  for (size_t i = 0; i < aDistances.size() && i < ctMost; i++) ai.push_back(aDistances[i].second);
  return ai;
}
