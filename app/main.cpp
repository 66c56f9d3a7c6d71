#include "app/KestruneApplication.h"
#include "app/MainForm.h"

int main(int argc, char* argv[]) {
  KestruneApplication application(argc, argv);
  MainForm window;
  window.show();
  KestruneApplication::exec();
  return 0;
}
