// A gdiplus.dll with none of GDI+'s entry points, planted beside a copy of
// zelvaro-render.exe by planted_gdiplus.sh: a program that loaded it would
// fail to bind GdiplusStartup.
extern "C" __declspec(dllexport) int ZelvaroPlanted() {
    return 1;
}
