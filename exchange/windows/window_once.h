// The one window of a kind, made over the main window on first use and shown.
#pragma once
#include "core/form_instance.h"
#include "core/form_placement.h"

#include <QMainWindow>

namespace tix {

template <typename Form>
Form& EinmalZeigen()
{
    QPointer<Form>& f = FormInstanz<Form>();
    const bool neu = !f;
    if (neu) {
        f = new Form(DialogHauptfenster());
        UeberHauptfenster(f);
    }
    Showup(f);
    if (neu) InsSichtbare(f);
    return *f;
}

}  // namespace tix
