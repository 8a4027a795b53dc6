#pragma once

// Registers the yearly customer and supplier list window.
void RegisterListWindows();
