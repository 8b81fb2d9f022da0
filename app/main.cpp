#include <windows.h>

#include "app/application.h"
#include "resources/named_resources.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The sounds and pictures are registered before any window exists.
  vadrel::resources::RegisterNamedResources();
  return vadrel::app::RunProgram();
}
