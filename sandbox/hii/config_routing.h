#pragma once

#include <string>
#include <vector>

namespace sandbox {

/// Every configuration that `RouteConfig` has been given, in order.
std::vector<std::u16string>& RoutedConfigurations();

}  // namespace sandbox
