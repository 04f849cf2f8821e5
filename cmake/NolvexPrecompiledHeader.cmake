# The precompiled header of the application's layers: only heavy headers that most of its
# translation units include and that never change with the project's own code.
function(nolvex_precompiled_header target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QDateTime> <QtCore/QHash>
    <QtGui/QColor> <QtGui/QPainter> <QtWidgets/QWidget>
    <nlohmann/json.hpp> <functional> <memory> <optional> <vector> <string>)
endfunction()
