# Which page of the main window shows, told apart by what only that page shows:
# the welcome page's red questions, the coupon page's white run log, the help
# page's white address box. Source it after program.sh (it uses box and at).

# red_pixels X Y W H: how many pixels of the screen rectangle are plainly red.
red_pixels() {
  import -silent -window root -crop "${3}x${4}+$1+$2" -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' 'NR > 1 && $3 > $4 + 120 && $3 > $5 + 120 { n++ } END { print n + 0 }'
}
welcome_shows() { (($(red_pixels $(box 25 141 343 200)) > 50)); }
coupon_shows() { (($(region_darkest $(box 60 400 500 80)) >= 250)); }
help_shows() { pixel_near $(at 400 165) 255 255 255 2; }
# page_is welcome|coupon|help: that page shows, and no other.
page_is() {
  case $1 in
    welcome) welcome_shows && ! coupon_shows && ! help_shows ;;
    coupon) coupon_shows && ! welcome_shows && ! help_shows ;;
    help) help_shows && ! welcome_shows && ! coupon_shows ;;
  esac
}
