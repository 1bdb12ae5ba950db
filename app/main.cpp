/*
 * Registers Vorl's resources, then hands control and the arguments to AfxWinMain.
 */
#include "app/vorl_app.h"
#include "res/vorl_resources.h"

CVorlApp theApp;

int main(int argc, char** argv) {
    RegisterVorlResources();
    return AfxWinMain(argc, argv);
}
