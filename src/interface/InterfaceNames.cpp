#include "interface/InterfaceNames.h"

#include <algorithm>

namespace arvo {

void SortNamesByByteValue(std::vector<std::string>& names)
{
    // std::string orders its characters as unsigned bytes, which is the order wanted here.
    std::stable_sort(names.begin(), names.end());
}

}  // namespace arvo
