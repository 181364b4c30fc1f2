#include "platform/FontWarmUp.h"

#ifdef QUORVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp()
{
#ifdef QUORVEL_HAVE_FONTCONFIG
    // FcInit may run here and in Qt's font database at the same time:
    // fontconfig makes its default configuration once and shares it.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    Wait();
}

void FontWarmUp::Wait()
{
    if (thread_.joinable())
        thread_.join();
}
