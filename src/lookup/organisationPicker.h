#pragma once

// The organisation picker that the long-text window uses for "Vložit organizaci":
// the lookup picker over all organisations, customers and suppliers alike; and the
// one a document's partner is chosen with.

#include <QString>
#include <optional>

namespace modLookup {
void InstallOrganisationPicker();

// The organisations of `filter` (PickerFilter) in the picker at the mouse, its list
// running right of the pointer: the company ID of the one chosen, none when it was
// left without a choice.
std::optional<QString> PickOrganisationAtMouse(const QString &filter);
} // namespace modLookup
