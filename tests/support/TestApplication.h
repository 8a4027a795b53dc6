#pragma once

// Makes the one application object of the test program (fonts, painting and widgets need it).
void EnsureTestApplication();
