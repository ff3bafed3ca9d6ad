// Ends at once with status 0, printing nothing: what a test program looks
// like to its runner when its loader or emulator never started it.
int main() {
    return 0;
}
