// The one instance of a form that exists at most once per run (the notice box, the input box,
// the protocol window): null until created and again after the form was deleted.
#pragma once
#include <QPointer>

namespace tix {

template <typename Form>
QPointer<Form>& FormInstanz()
{
    static QPointer<Form> form;
    return form;
}

}  // namespace tix
