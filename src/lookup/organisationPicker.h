#pragma once

// The organisation picker that the long-text window uses for "Vložit organizaci":
// the lookup picker over all organisations, customers and suppliers alike.

namespace modLookup {
void InstallOrganisationPicker();
} // namespace modLookup
