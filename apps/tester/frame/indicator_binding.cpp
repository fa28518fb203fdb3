/*
 * Defines the shared Qvx4 object with its library file name.
 */
#include "apps/tester/frame/indicator_binding.h"

namespace trev {

tix::Bibliothek Qvx4{kIndikatorDatei};

}  // namespace trev
