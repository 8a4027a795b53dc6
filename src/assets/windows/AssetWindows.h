#pragma once

// Registers the windows of the depreciable assets with the window registry.
void RegisterAssetWindows();
