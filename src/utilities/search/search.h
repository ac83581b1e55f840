#pragma once

#include <string>
#include <vector>

#include "engine/records.h"

namespace utilities {

inline constexpr size_t kLongestQuery = 31;
inline constexpr size_t kMostSearchHits = 512;

/// Two characters are the least, except that one digit will do.
bool IsQueryLongEnough(std::u16string_view query);

/// The first settings of the board's forms whose English prompt contains `query`, in either case.
/// The query is left in capitals, as it was compared.
std::vector<engine::ControlInfo*> SearchQuestions(std::u16string& query);

}  // namespace utilities
