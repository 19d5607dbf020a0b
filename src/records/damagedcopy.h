#pragma once

#include <QString>

#include <optional>

namespace Records {

// A damaged best.pib may still be worth rescuing by hand, so before the default table is
// written over it, it goes to best.pib.bak and the copies made before it move one place
// older (best.pib.bak.1, best.pib.bak.2); the oldest is dropped. No copy is made of an
// empty file, of something that is not a file, or of a file that one of the copies
// already holds. A file that is there but cannot be read is not kept, as its bytes cannot
// be had: that is a failure too. On failure gives the reason, and best.pib must then be
// left as it is.
std::optional<QString> keepDamagedCopy();

}
