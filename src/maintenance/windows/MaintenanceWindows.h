#pragma once

// Makes the windows of the archive maintenance known to the menu ("BACK1", "BACK2").
void RegisterMaintenanceWindows();
