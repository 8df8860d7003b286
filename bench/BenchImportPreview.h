#pragma once

// merovane-bench import-preview [ROWS ...]: the import format dialog's preview of a sheet of
// goods, made ready to show (its columns sized to their widest texts) at each row count.
int RunImportPreviewBench(int argc, char** argv);
