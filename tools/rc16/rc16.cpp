// Placeholder until the resource compiler lands: emits an empty table.
#include <fstream>
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::ofstream out(argv[2]);
  out << "#include \"win16/module.h\"\nextern const Win16Resources " << argv[3] << ";\nconst Win16Resources "
      << argv[3] << "{nullptr, 0, nullptr, 0};\n";
  return 0;
}
