#include "engine/core/component_queries.h"

namespace curb {

void ComponentQueries::mark_stale(Component& c) {
  const std::uint32_t id = c.type_id();
  if (id >= exact_.size()) exact_.resize(id + 1);
  Exact& exact = exact_[id];
  // The types first searched for since a component of this type last changed.
  for (; exact.checked < searched_.size(); ++exact.checked) {
    const SearchedType& type = searched_[exact.checked];
    if (type.matches(&c)) exact.is.push_back(type.number);
  }
  for (const std::uint32_t number : exact.is) {
    for (Entry& entry : searched_by_number_[number].modes) entry.fresh = false;
  }
  exact.marked_at = fills_;
}

}  // namespace curb
