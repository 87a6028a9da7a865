// The main window's frame: our caption bar and sizing border in place of the platform's.
#include "app/MainUnit.h"

#include "appearance/WindowFrame.h"

void TForm1::CreateParams()
{
    WindowFrame::install(this);
}
