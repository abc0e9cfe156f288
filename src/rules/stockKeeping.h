#pragma once

namespace modMain {

// S_Param.EvidenceSkladu, refreshed wherever the main window shows or hides its stock
// menu (at start and when the settings are saved); read instead of that menu.
inline bool gStockKeeping = false;

} // namespace modMain
