// A program that does nothing: a real executable to read version blocks from.
int main() { return 0; }
