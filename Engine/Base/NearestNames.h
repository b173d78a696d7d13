#pragma once
// What a user most likely meant by a name nothing goes by: for errors that suggest the names there are.
#include <Engine/Base/Types.h>
#include <string>
#include <string_view>
#include <vector>

// A name as a user may type it: case and blanks do not count ("key item" is "KeyItem").
ENGINE_API std::string FoldedName(std::string_view str);
// Insertions, deletions and replacements of bytes that make one text of the other.
ENGINE_API size_t EditDistance(std::string_view strA, std::string_view strB);
// Up to ctMost candidates nearest to what was asked for, by the edit distance of the folded forms,
// nearest first and, at one distance, in their order. A candidate may go by several names (a class by
// its C++ name and its editor name) and counts by its nearest.
ENGINE_API std::vector<size_t> NearestNames(std::string_view strWanted, const std::vector<std::vector<std::string>> &aastrNames,
                                            size_t ctMost);
